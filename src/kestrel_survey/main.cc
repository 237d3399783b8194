/*
 * Passes the command line on and exits with the survey's result.
 */
#include "kestrel_survey/survey_run.h"

int main(int argc, char** argv) { return kestrel::survey::RunSurveyProcess(argc, argv); }
