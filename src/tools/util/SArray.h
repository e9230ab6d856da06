#pragma once
// Value tuples with writable members of one to seven members, and of seven and a rest (a further tuple);
// SArray<> holds the factories. Their text is "(a, b, c)"; a copy is independent of its source.
//
//   auto t = SArray<>::Create(1, std::string("x"));  // SArray<int, std::string>
//   std::pair<int, std::string> p = t;              // and back: SArray<int, std::string>(p)
#include "tools/util/TupleRecord.h"

namespace ShaderVariantCollector {

template <class... T>
class SArray : public TupleRecord<true, T...> {
public:
    using TupleRecord<true, T...>::TupleRecord;
};

template <>
class SArray<> : public TupleFactory<SArray> {};

}  // namespace ShaderVariantCollector
