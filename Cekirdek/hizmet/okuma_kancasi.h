#pragma once
// A module's read hook: a function set from outside (tests make reads fail with it) that
// the module asks before it opens a file. Setting and asking share one lock.
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

namespace cekirdek {

class OkumaKancasi {
public:
    using Islev = std::function<QString(const QString& yol)>;

    void koy(Islev islev) {
        std::lock_guard<std::mutex> k(kilit_);
        islev_ = std::move(islev);
    }
    // The hook's answer for `yol`, or nothing when no hook is set.
    std::optional<QString> sor(const QString& yol) const {
        std::lock_guard<std::mutex> k(kilit_);
        if (!islev_) return std::nullopt;
        return islev_(yol);
    }

private:
    mutable std::mutex kilit_;
    Islev islev_;
};

} // namespace cekirdek
