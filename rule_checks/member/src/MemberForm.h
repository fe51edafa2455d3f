// The member form of one check call: its item texts and values, and what the
// person rules record while they run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace member {

// The member and at most nine household entries are examined.
inline constexpr int kMaxPersons = 10;

struct Person {
    std::string relationship;  // K51-i
    std::string sex;           // K52-i
    std::string birth;         // K53-i: era digit, era year, month
    std::string insured;       // K54 (member only)
    double relationshipValue = 0;
    double sexValue = 0;
    double insuredValue = 0;
    int32_t age = -1;  // computed by the birth rule; -1 when it has not run
};

struct PremiumBlock {
    double first = 0, second = 0, third = 0;  // Kn1, Kn2, Kn3
};

struct MemberForm {
    std::string prefecture;   // K01
    std::string group;        // K03
    double insurerNo = 0;     // K02
    double extractionNo = 0;  // K04
    std::array<PremiumBlock, 4> blocks{};
    int personCount = 0;  // at most kMaxPersons
    std::array<Person, kMaxPersons> persons{};
    int32_t oldAgeThreshold = 0;

    // Recorded by the rules in person order.
    int32_t memberAge = -1;
    int32_t memberSex = 0;
    bool memberRecorded = false;
    int relationshipOneCount = 0;
};

// The state of the current call (one check at a time).
MemberForm& form();

// Resets the state and reads the body (up to its terminator).
void unpack(const char* body, int32_t oldAgeThreshold);

// The three rule groups in order: 0, 4 or 5.
int32_t runRules();

}  // namespace member
