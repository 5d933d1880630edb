#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

// A superuser writes into write-protected files and folders regardless. While this lives, the
// process gives up that privilege (its effective capabilities only, so it can take them back),
// and the file modes count as they do for a user. Without the privilege it changes nothing.
class OhneUmgehungDerDateirechte {
public:
    OhneUmgehungDerDateirechte() {
        if (::geteuid() != 0) return;
        kopf_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &kopf_, vorher_) != 0) return;
        __user_cap_data_struct neu[2] = {vorher_[0], vorher_[1]};
        for (const int recht : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            neu[recht / 32].effective &= ~(1u << (recht % 32));
        aktiv_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
    }
    ~OhneUmgehungDerDateirechte() {
        if (aktiv_) ::syscall(SYS_capset, &kopf_, vorher_);
    }
    OhneUmgehungDerDateirechte(const OhneUmgehungDerDateirechte&) = delete;
    OhneUmgehungDerDateirechte& operator=(const OhneUmgehungDerDateirechte&) = delete;

    // Whether write protection now holds for this process (a check, for the tests that rely on it).
    static bool SchutzWirkt(const QString& geschuetzteDatei) {
        QFile datei(geschuetzteDatei);
        return !datei.open(QIODevice::ReadWrite);
    }

private:
    __user_cap_header_struct kopf_{};
    __user_cap_data_struct vorher_[2]{};
    bool aktiv_ = false;
};
