#pragma once
// Classes and an enum the tool tests register in modules of their own ("qo_tools_test", and
// "qo_tools_other" for a second class of the same script name), for reflection to find.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tooltest {

// Glad and Happy share a value.
enum class Mood { Calm = 0, Glad = 1, Happy = 1, Cross = 4 };
enum class Unlisted { One = 1 };

class Animal {
public:
    virtual ~Animal() = default;
    int Legs() const { return mLegs; }
    void SetLegs(int legs) { mLegs = legs; }
    std::string Speak() const { return "..."; }
    int Feed(int grams) { return mFed += grams; }

private:
    int mLegs = 4;
    int mFed = 0;
};

class Dog : public Animal {
public:
    std::string Speak() const { return "woof"; }
    std::string Fetch(const std::string& what) const { return "fetched " + what; }
};

struct Zoo {
    static std::int64_t& Count() {
        static std::int64_t count = 7;
        return count;
    }
    static Mood& Today() {
        static Mood mood = Mood::Calm;
        return mood;
    }
    static Dog& Star() {
        static Dog star;
        return star;
    }
    static int Add(int a, int b) { return a + b; }
    static double Half(double x) { return x / 2; }
    static void Fail() { throw std::runtime_error("the zoo is closed"); }
};

// Registers the types once, whichever test asks first.
void RegisterReflectedTypes();

}  // namespace tooltest
