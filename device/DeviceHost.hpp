#pragma once

#include <filesystem>
#include <memory>

#include "device/Host.hpp"
#include "device/HostOptions.hpp"

// The desktop stand-in for the phone's native side. Install registers its Java
// classes with the engine's bridge:
//   com.ostra.helper.channel.HostChannelHelper   the in-house SDK channel
//   android.provider.Settings$Secure             getString(resolver, "android_id")
//   com.dunmo.sdk.SdkManager                     the first SDK adapter's native manager
// and makes its activity the engine's current activity. docs/device-host.md has the
// messages, the behaviour and every key of device.json.
namespace DeviceHost {

// Installs a host for the data directory (replacing one already installed). Throws
// DeviceProfileError for a bad device.json and std::runtime_error when the data
// directory or its files cannot be opened; nothing is installed then.
Host& Install(const std::filesystem::path& dataDir, HostOptions options = {});
// Removes the classes and stops the host's threads. Calls through objects the game
// still holds then throw an IllegalStateException. Not from a host thread.
void Uninstall();
// The installed host, or nullptr.
std::shared_ptr<Host> Current();
// Current(), or the IllegalStateException of a call into an uninstalled host.
std::shared_ptr<Host> Require(const char* what);

}  // namespace DeviceHost
