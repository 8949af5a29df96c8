#pragma once

namespace Quorbel::Platform {

enum class CameraFlashMode { Off, On, Auto };

} // namespace Quorbel::Platform
