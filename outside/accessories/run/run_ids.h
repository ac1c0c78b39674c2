// RUN's resources. The numbers repeat run.rc.
#pragma once

namespace ordano::outside::run {

inline constexpr char kRunBoxName[] = "RunBox";
constexpr int kCommandField = 100;
constexpr int kStatusLine = 101;

constexpr int kTextBesideDesktop = 1;
constexpr int kTextLibrariesMissing = 2;
constexpr int kTextSyntaxCaption = 3;
constexpr int kTextSyntaxSummary = 4;
constexpr int kTextNotEnoughMemory = 5;

} // namespace ordano::outside::run
