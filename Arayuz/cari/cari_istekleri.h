#pragma once
// The client card's side of the Velon jobs that the client accounts page hands on to the main
// window: the requests a card builds, the hooks' answer, and the calls the main window makes
// back to the card while a job runs.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <utility>

namespace arayuz {

// What the main window calls on the client card that asked for a Velon job. The card may be
// closed while the job runs; the window holds it through a guarded pointer and skips the calls
// once it is gone.
class CariKartCagrilari : public QObject {
public:
    using QObject::QObject;
    // A step of the trial-balance job ("<label> · <step>").
    virtual void mizan_adim(const QString& metin) = 0;
    // The end of the trial-balance sequence with its summary; `hata` when a year failed.
    virtual void mizan_bitti(const QString& metin, bool hata) = 0;
    // The financial-data tab files a downloaded trial balance and answers its result sentence.
    virtual QString mizan_yerlestir(int yil, const QString& yol, const QString& ad) = 0;
    // A step of the password-list job.
    virtual void sifre_adim(const QString& metin) = 0;
    // The password lists read from Velon (empty when none came) and the reason when none came.
    virtual void sifre_velon_bitti(const altyapi::Json& listeler, const QString& sebep) = 0;
};

// The client card's trial-balance request.
struct MizanIstegi {
    QString firma;      // the client's short name in Velon
    QString sirket_id;  // the Velon company id, may be empty
    QString klasor;     // the client's folder, used once the card is closed
    QList<cekirdek::musteri_cari::MizanAraligi> araliklar;  // newest year first
    QStringList atlanan;  // sentences of years left out before the request
    QPointer<CariKartCagrilari> kart;
};

// The client card's password-list request.
struct SifreIstegi {
    QString firma;
    QString sirket_id;
    QString kisa_ad;
    bool tekil = false;  // the short name is unique among the Velon customers
    QPointer<CariKartCagrilari> kart;
};

// A hook's answer: whether the job started and, if not, why.
using IsCevabi = std::pair<bool, QString>;

} // namespace arayuz
