#pragma once

namespace SparkleModule {
// Empties every text (program end).
void ReleaseTexts();
} // namespace SparkleModule
