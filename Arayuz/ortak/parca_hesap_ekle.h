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

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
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
    // name; the request when the user accepts it, nothing when cancelled.
    virtual std::optional<Istek> formu_ac(const Plan& plan, const QString& firma, const QString& arama,
                                          const QString& secili_kod, bool ad_oner, QWidget* ust);
};

// Where a download of the form goes and how it is announced: a free path in the user's
// Downloads folder for a file name, and the feedback on the pressed button. The main window
// installs them from the program's download helpers; without them the form cannot download.
struct Indirme {
    std::function<QString(const QString& ad)> hedef;
    std::function<void(const QStringList& yollar, QWidget* dugme)> bildir;
};
Indirme& indirme();

// The new-account form: code, name and the two optional numbers, checked on every change; the
// next free code under the typed parent; a one-account chart-import file for Velon. It writes
// neither the chart nor the pending list: after acceptance `istek` holds the request.
class HesapEkleDiyalogu : public QDialog {
    Q_OBJECT
public:
    HesapEkleDiyalogu(const Plan& plan, const QString& firma, const QString& arama = {}, const QString& secili_kod = {},
                      bool ad_oner = false, QWidget* ust = nullptr);

    Plan plan;
    QString firma;
    std::optional<Istek> istek;

    QLabel *baslik, *ust_satiri, *durum;
    QLineEdit *giris_kod, *giris_ad, *giris_vergi, *giris_tckn;
    QPushButton *dugme_sira, *dugme_sablon, *dugme_vazgec, *dugme_ekle;

    // The request built from the fields.
    Istek hesap() const;
    // Fills in the next free code under the typed parent; empty when no parent is found.
    QString sira_oner();
    // Writes the one-account chart-import file into Downloads; its path, empty on refusal.
    QString sablonu_indir(bool goster = true);
    // Checks the fields and draws the result; true when free of errors.
    bool _dogrula();
    void _ekle();
};

// The installed gate, or none.
std::shared_ptr<HesapEkleKapisi> kapi();
// Installs `k` as the gate (a second call replaces the first; none removes it).
void kapi_kur(std::shared_ptr<HesapEkleKapisi> k);

} // namespace arayuz::parca_hesap_ekle
