#pragma once
// The account-add gate: the one door through which the account picker (and the screens that
// send vouchers to Velon) reach whoever knows the open company and may add accounts to its
// chart as pending for Velon. The picker is opened from many screens and knows neither the
// company nor the robot; it asks the process-wide slot for the installed gate and talks only
// to that.
//
// The slot holds one gate or none. Without a gate (or with one whose `kullanilabilir()` says
// no) the picker offers no adding at all. The main window installs a gate bound to itself;
// tests install a gate of their own. Everything here runs on the GUI thread.
#include "Cekirdek/banka/hesap_ekle.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace arayuz::parca_hesap_ekle {

// The company's chart of accounts (code -> name, in chart order).
using Plan = cekirdek::hesap_ekle::Plan;
// A new-account request: `kod`, `ad`, `vergi_no`, `tckn`.
using Istek = cekirdek::hesap_ekle::Hesap;

// An account added in the program: `bekleyen` while it has not reached Velon yet.
struct Eklenen {
    QString kod;
    QString ad;
    bool bekleyen = false;
    bool operator==(const Eklenen&) const = default;
};

// The answer of an add or a withdrawal: whether it was done, and the sentence to show.
struct Yanit {
    bool tamam = false;
    QString mesaj;
};

class HesapEkleKapisi {
public:
    virtual ~HesapEkleKapisi() = default;

    // The key of the open company; empty when none is open.
    virtual QString firma() const = 0;
    // Whether adding may be offered now. Cheap: asked every time a picker opens. Any failure
    // answers false.
    virtual bool kullanilabilir() const = 0;
    // The company's current chart; empty when it cannot be read.
    virtual Plan plan() const = 0;
    // The pending accounts first, then the accounts recently added to Velon, each code once;
    // empty on any failure.
    virtual QList<Eklenen> eklenenler() const = 0;
    // Adds the account to the company's local chart as pending for Velon (nothing goes to
    // Velon here).
    virtual Yanit ekle(const Istek& istek) = 0;
    // Withdraws a pending account (also from the local chart).
    virtual Yanit bekleyen_sil(const QString& kod) = 0;
    // Asked just before a voucher of `firma` goes to Velon; `devam` performs the send. True:
    // send now. False: not now (`devam` may run by itself later, once).
    virtual bool gonderim_kapisi(const QString& firma, std::function<void()> devam) = 0;

    // Opens the new-account form over `ust` with the chart, the company, the picker's search
    // text, the code chosen in the picker and whether the search text may become the proposed
    // name; the request when the user accepts it, nothing when cancelled. The base has no
    // form and answers nothing.
    virtual std::optional<Istek> formu_ac(const Plan& plan, const QString& firma, const QString& arama,
                                          const QString& secili_kod, bool ad_oner, QWidget* ust);
};

// The installed gate, or none.
std::shared_ptr<HesapEkleKapisi> kapi();
// Installs `k` as the gate (a second call replaces the first; none removes it).
void kapi_kur(std::shared_ptr<HesapEkleKapisi> k);

} // namespace arayuz::parca_hesap_ekle
