#pragma once
// The application context fixed at build time: written by the build from config/.

#include "framework/context.h"

namespace pelk {

framework::AppConfig generated_app_config();
framework::PackageInfo generated_package_info();
framework::PermissionTable generated_permissions();

// Everything above plus the default window icon and the embedded front end.
framework::Context generated_context();

}  // namespace pelk
