// The commands of inkseal-sig. Each returns the process's exit status and
// writes its results as "name value" lines on stdout, errors on stderr.
#pragma once

#include "tools/inkseal-sig/Arguments.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotAccepted = 1;
inline constexpr int kExitError = 2;

int CompareCommand(const Arguments& arguments);
int EnrolCommand(const Arguments& arguments);
int VerifyCommand(const Arguments& arguments);
int ShowCommand(const Arguments& arguments);
int EvalCommand(const Arguments& arguments);
