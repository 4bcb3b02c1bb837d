#pragma once
// The learning tool of the bank engine: a learning context that decides one bank account
// exactly as the bank run does (built on the shared preparation), the one gate for an account
// code that is to be learned, the one way a learned record is made or changed, candidate
// accounts for a description, and the tool's commands (analysis, asking, learning from the
// corrected workbook, listing, forgetting). Output lines go to the sink passed in.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/ogrenilen.h"

#include <QSet>
#include <functional>
#include <optional>

namespace banka_aktarim::ogren {

inline constexpr double TOL = 0.005;
inline const QString BOS_PI = QStringLiteral("(boş)");

// A period movement of the context, with its fingerprint.
struct BaglamHareketi : Hareket {
    QString pi;
};
using BaglamHareketleri = QList<BaglamHareketi>;

struct Baglam {
    QString firma;
    QString dizin;
    Json kural;
    HesapPlani plan;
    BaglamHareketleri hareketler;      // the selected period, decided, oldest first
    OgrenilenSozluk ogrenilen;         // loaded even when learning is switched off
    HareketListesi ham_hareketler;     // the whole statement
    bool donem_kismi = false;
    QString ekstre_yolu;
    QString banka_kod;
    QString vars_kod;
    bool ek_ayir = false;
    QString ek_kod;
    QSet<QString> disi;
};

// The learning context of one bank account (empty `kural_yolu`: the main account). Engine
// stops (altyapi::MotorDurdu) for a missing company folder and every reader's stop. Writes
// nothing.
Baglam baglam(const QString& firma, const QString& kural_yolu = {}, bool tespit_uygula = true);

struct Dogrulama {
    bool gecerli = false;
    QString sebep;
};
// The account gate. A heading account (one with sub-accounts) is refused too: Velon takes
// no voucher line on a heading.
Dogrulama hesap_dogrula(const QString& kod, const HesapPlani& plan, const QString& banka_kod, const QString& vars_kod,
                        const QSet<QString>& disi);
Dogrulama hesap_dogrula(const QString& kod, const Baglam& C);
// The gate of a whole learned record: the key first (one made only of the bank's
// transaction-type words is refused with the sentence that asks for a rule), then the code.
// Every way of learning (asking, the corrected workbook, the screens, the journal) uses it.
Dogrulama ogrenme_dogrula(const QString& pi, const QString& kod, const Baglam& C);

// Creates or changes the learned record of `pi` in the context: "yeni", "guncellendi" or
// "pekisti". Nothing is written to disk.
QString kayit_yap(Baglam& C, const QString& pi, const QString& kod, const QDateTime& ornek_tarih,
                  const QString& ornek_aciklama, const QString& kaynak, int adet = 1);

struct Aday {
    QString kod;
    QString ad;
    QStringList eslesen;
};
// Up to `n` chart accounts whose name words stand in the description, best first.
QList<Aday> adaylar(const QString& aciklama, const Json& kural, const HesapPlani& plan, const QString& banka_kod,
                    int n = 5, std::optional<double> tutar = std::nullopt);
inline QList<Aday> adaylar(const QString& aciklama, const Baglam& C, int n = 5,
                           std::optional<double> tutar = std::nullopt) {
    return adaylar(aciklama, C.kural, C.plan, C.banka_kod, n, tutar);
}

// Fingerprint -> movements (statement order), groups in order of first appearance; the
// empty fingerprint under "(boş)".
QList<QPair<QString, BaglamHareketleri>> gruplar_pi(const BaglamHareketleri& hareketler);

// Saves the learned dictionary when something changed, and says so.
void kaydet_ve_hatirlat(const Baglam& C, int degisiklik, const altyapi::Cikti& cikti);

// Asks for one answer after the prompt; nothing = end of input.
using Soru = std::function<std::optional<QString>(const QString& istem)>;

void analiz(const Baglam& C, const altyapi::Cikti& cikti);
void sorarak(Baglam& C, const Soru& sor, const altyapi::Cikti& cikti);
// The produced voucher workbook of the context's account and period (the period of the
// movements written to a voucher), the one the corrected-workbook learning reads.
QString aktarim_kitabi(const Baglam& C);
void excelden(Baglam& C, const altyapi::Cikti& cikti);
void listele(const Baglam& C, const altyapi::Cikti& cikti);
void unut(Baglam& C, const QString& hedef, const altyapi::Cikti& cikti);

// The command lines named in the tool's hints.
QString uretim_komutu(const QString& firma);
QString ogren_komutu(const QString& firma, const QString& secenek);

} // namespace banka_aktarim::ogren
