/*
 * Reports the package name and the build number compiled in from SORVINA_BUILD_NUMBER. A test can
 * set an override instead, which a function-local static holds until it is reset.
 */
#include "platform/app_version.h"

#include <optional>

namespace {
std::optional<AppVersion>& overridden() {
    static std::optional<AppVersion> v;
    return v;
}
}  // namespace

AppVersion AppVersion::installed() {
    if (overridden()) {
        return *overridden();
    }
    return {QStringLiteral("id.sorvina.app"), QStringLiteral(SORVINA_BUILD_NUMBER)};
}

void AppVersion::setForTests(const AppVersion& version) {
    overridden() = version;
}

void AppVersion::resetForTests() {
    overridden().reset();
}
