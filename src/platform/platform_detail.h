#pragma once

// Which kind of platform the program runs on. One shared instance.
class PlatformDetails {
public:
    static PlatformDetails& instance();
    bool isDesktop() const { return m_desktop; }
    bool isMobile() const { return m_mobile; }

    // Tests take the phone road of start-up with fake phone facilities.
    void overrideForTests(bool desktop, bool mobile);

private:
    PlatformDetails();
    bool m_desktop = false;
    bool m_mobile = false;
};
