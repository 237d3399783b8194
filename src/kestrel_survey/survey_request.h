// The command line of kestrel-survey.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/command_line.h"

namespace kestrel::survey {

struct SurveyRequest {
  std::string folder;
  std::optional<std::string> out, html, json;
  unsigned jobs = 0;  // 0: one per core
  bool free_form = false;
  // The help or the version text, asked for anywhere on the line; the help
  // where both are.
  InfoRequest info = InfoRequest::kNone;
  std::string error;  // why the command line is refused
};

SurveyRequest ParseSurveyArguments(const std::vector<std::string>& args);

std::string SurveyUsage();
std::string SurveyHelp();
std::string SurveyVersion();

}  // namespace kestrel::survey
