#pragma once
// The one implementation under STuple and SArray: a value record of one to eight members whose
// eighth member, when there is one, is the rest: a further tuple, so that longer tuples chain.
// Members print in their general text form ("True", "0.3"); an empty optional or a null text
// prints nothing. Records compare by nothing of their own and copy by value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/text/TextForm.h"
#include "tools/util/ISTuple.h"

namespace ShaderVariantCollector {

template <class V>
void AppendMember(std::string& sb, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        sb.append(engine::TextForm::Of(value));
    } else if constexpr (std::is_integral_v<V>) {
        sb.append(engine::TextForm::Of(static_cast<std::int64_t>(value)));
    } else if constexpr (std::is_floating_point_v<V>) {
        sb.append(engine::TextForm::Of(static_cast<double>(value)));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        if (value) sb.append(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        sb.append(std::string_view(value));
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (value.has_value()) AppendMember(sb, *value);
    } else {
        static_assert(requires { value.ToString(); }, "a tuple member prints as text, a number, a bool or a tuple");
        sb.append(value.ToString());
    }
}

// The eighth member must be a tuple: checked when the type is made, so no cast can fail later.
template <class... T>
constexpr bool RestIsTuple() {
    if constexpr (sizeof...(T) == 8)
        return std::is_base_of_v<ISTuple, std::tuple_element_t<7, std::tuple<T...>>>;
    else
        return true;
}

template <bool kWritable, class... T>
class TupleRecord : public ISTuple {
    static constexpr std::size_t kArity = sizeof...(T);
    static constexpr bool kHasRest = kArity == 8;
    static_assert(kArity >= 1 && kArity <= 8, "a tuple has one to eight members");
    static_assert(RestIsTuple<T...>(), "the eighth member is the rest: a further tuple");

    template <std::size_t I>
    using Member = std::tuple_element_t<I, std::tuple<T...>>;

public:
    explicit TupleRecord(T... items) : m_items(std::move(items)...) {}
    template <class K, class V>
    requires(kArity == 2)
    TupleRecord(const std::pair<K, V>& pair) : m_items(pair.first, pair.second) {}  // implicit, as from a pair

    template <class K, class V>
    requires(kArity == 2)
    operator std::pair<K, V>() const {  // implicit, back to a pair
        return {std::get<0>(m_items), std::get<1>(m_items)};
    }

    std::string ToString() const {
        std::string sb = "(";
        return ToString(sb);
    }
    std::string ToString(std::string& sb) const override {
        AppendItems(sb, std::make_index_sequence<kHasRest ? 7 : kArity>{});
        if constexpr (kHasRest) {
            sb.append(", ");
            return static_cast<const ISTuple&>(std::get<7>(m_items)).ToString(sb);
        } else {
            sb.append(")");
            return sb;
        }
    }
    std::int32_t Size() const override {
        if constexpr (kHasRest)
            return 7 + static_cast<const ISTuple&>(std::get<7>(m_items)).Size();
        else
            return static_cast<std::int32_t>(kArity);
    }

    const auto& Item1() const { return Item<0>(); }
    const auto& Item2() const requires(kArity >= 2) { return Item<1>(); }
    const auto& Item3() const requires(kArity >= 3) { return Item<2>(); }
    const auto& Item4() const requires(kArity >= 4) { return Item<3>(); }
    const auto& Item5() const requires(kArity >= 5) { return Item<4>(); }
    const auto& Item6() const requires(kArity >= 6) { return Item<5>(); }
    const auto& Item7() const requires(kArity >= 7) { return Item<6>(); }
    const auto& Rest() const requires kHasRest { return Item<7>(); }

    auto& Item1() requires kWritable { return Item<0>(); }
    auto& Item2() requires(kWritable && kArity >= 2) { return Item<1>(); }
    auto& Item3() requires(kWritable && kArity >= 3) { return Item<2>(); }
    auto& Item4() requires(kWritable && kArity >= 4) { return Item<3>(); }
    auto& Item5() requires(kWritable && kArity >= 5) { return Item<4>(); }
    auto& Item6() requires(kWritable && kArity >= 6) { return Item<5>(); }
    auto& Item7() requires(kWritable && kArity >= 7) { return Item<6>(); }
    auto& Rest() requires(kWritable && kHasRest) { return Item<7>(); }

private:
    template <std::size_t I>
    const Member<I>& Item() const {
        return std::get<I>(m_items);
    }
    template <std::size_t I>
    Member<I>& Item() {
        return std::get<I>(m_items);
    }

    template <std::size_t... I>
    void AppendItems(std::string& sb, std::index_sequence<I...>) const {
        ((sb.append(I == 0 ? "" : ", "), AppendMember(sb, std::get<I>(m_items))), ...);
    }

    std::tuple<T...> m_items;
};

// The factories of a family (STuple or SArray), which holds them as Family<>.
template <template <class...> class Family>
class TupleFactory {
public:
    // With eight items the eighth becomes the one-member rest.
    template <class... A>
    static auto Create(A... items) {
        static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 8, "a tuple is made of one to eight items");
        if constexpr (sizeof...(A) == 8)
            return WithRest(std::forward_as_tuple(std::move(items)...), std::make_index_sequence<7>{});
        else
            return Family<A...>(std::move(items)...);
    }
    template <class K, class V>
    static std::pair<K, V> Pair(K key, V value) {
        return {std::move(key), std::move(value)};
    }

private:
    template <class Items, std::size_t... I>
    static auto WithRest(Items items, std::index_sequence<I...>) {
        using Last = std::remove_cvref_t<std::tuple_element_t<7, Items>>;
        return Family<std::remove_cvref_t<std::tuple_element_t<I, Items>>..., Family<Last>>(
            std::move(std::get<I>(items))..., Family<Last>(std::move(std::get<7>(items))));
    }
};

}  // namespace ShaderVariantCollector
