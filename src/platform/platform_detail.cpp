#include "platform/platform_detail.h"

#include <QtGlobal>

PlatformDetails& PlatformDetails::instance() {
    static PlatformDetails details;
    return details;
}

PlatformDetails::PlatformDetails() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    m_mobile = true;
#elif defined(Q_OS_WIN) || defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
    m_desktop = true;
#endif
}

void PlatformDetails::overrideForTests(bool desktop, bool mobile) {
    // Never both: a platform is a desktop, a phone, or neither.
    m_desktop = desktop && !mobile;
    m_mobile = mobile;
}
