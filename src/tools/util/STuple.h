#pragma once
// Immutable value tuples of one to seven members, and of seven and a rest (a further tuple);
// STuple<> holds the factories. Their text is "(a, b, c)".
//
//   auto t = STuple<>::Create(1, std::string("x"));  // STuple<int, std::string>
//   std::pair<int, std::string> p = t;              // and back: STuple<int, std::string>(p)
#include "tools/util/TupleRecord.h"

namespace ShaderVariantCollector {

template <class... T>
class STuple : public TupleRecord<false, T...> {
public:
    using TupleRecord<false, T...>::TupleRecord;
};

template <>
class STuple<> : public TupleFactory<STuple> {};

}  // namespace ShaderVariantCollector
