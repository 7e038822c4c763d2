// The English of the meanings: a fixed vocabulary of nouns, verbs and
// adjectives, usage labels, and the few inflections that glosses need.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qm::synthetic::english {

std::span<const std::string_view> nouns();
std::span<const std::string_view> verbs();       // base forms
std::span<const std::string_view> adjectives();
std::span<const std::string_view> labels();      // without their parentheses
std::span<const std::string_view> places();      // "a village in ..." and the like

std::string plural(std::string_view noun);
std::string third_person(std::string_view verb);  // "fishes"
std::string gerund(std::string_view verb);        // "fishing"

}  // namespace qm::synthetic::english
