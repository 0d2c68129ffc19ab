#pragma once

namespace platform {

// Registers the icon family of files drawn from the desktop's file icons
// (QFileIconProvider) as the FileIconSource. Needs a QApplication.
void InstallFileIconProviderSource();

} // namespace platform
