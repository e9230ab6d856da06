#pragma once
// The platform's standard numeric format strings in the invariant culture: D[n], X[n]/x[n]
// (integers only), F[n], N[n], E[n]/e[n], G[n]/g[n], P[n], and R (doubles only). An empty format
// is "G". Like the platform, a double is first taken to 15 significant digits (17 for R when 15
// do not round-trip, and for E and G asking for more), and digits round half away from zero.
// Other format strings throw FormatException "Format specifier was invalid.".
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumericFormat {
public:
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(double value, std::string_view format);
    // The same formats for a float, which the platform first takes to 7 significant digits (9
    // for R when 7 do not round-trip): 2.675f at "F2" is "2.68", where the double gives "2.67".
    static std::string FormatSingle(float value, std::string_view format);
};

}  // namespace engine
