#pragma once

#include <string>
#include <string_view>
#include <vector>

// The table is every file in assets/text, one term to a line:
//
//     # a comment
//     STAGE_PRE | Stage | Fase       term, English, Spanish
//     The Ring || El Ring            an empty column repeats the one before it
//     PAULINE                        the same in every language
//     TWO | "One\nTwo " | Uno\nDos   \n breaks the line; quotes keep the spaces at the ends
namespace engine {

/// The term's text in the current language. A missing term shows itself and is recorded.
std::string translate(std::string_view term);
bool hasTerm(std::string_view term);
/// The terms that were asked for and not found, for tools.
std::vector<std::string> missingTerms();

/// "English" and "Spanish".
const std::vector<std::string>& languages();
const std::string& currentLanguage();
/// An empty or unknown name keeps the current language.
void setCurrentLanguage(std::string_view name);

}  // namespace engine
