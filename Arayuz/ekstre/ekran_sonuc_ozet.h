#pragma once
// What the result panel's review tabs (Özet, Denetim, Hesap Özeti) compute without a widget:
// the pending groups, the strips' and the AI button's sentences, the audit head's account
// groups, the finding text without its threshold remarks, the movement lines of the trees, and
// the account summary recomputed from the decisions on screen.
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/hizmet/maliyet.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace arayuz::ekran_sonuc {

using cekirdek::banka_akis::BekleyenHareket;
using cekirdek::banka_akis::EkstreSatiri;
using cekirdek::banka_akis::HesapOzeti;

// Pending movements of one fingerprint ("(boş)" for an empty one).
struct BekleyenGrubu {
    QString pi;
    int adet = 0;
    double toplam = 0;  // signed, two decimals
    QString aciklama;   // of the newest movement
    QDateTime tarih;
};
// Groups in the order their keys first appear; the newest dated movement (the later one of
// equal days) gives the description.
QList<BekleyenGrubu> _gruplari_olustur(const QList<BekleyenHareket>& bekleyenler);

// The text without the parenthesised remarks that begin with the word "eşik" or "esik", and
// the white space before each.
QString esik_notsuz(const QString& metin);

// "çıkış %s" then "giriş %s", each only when non-zero, joined by " · ".
QString cikis_giris(double cikis, double giris);
// A movement line of the trees: "%s   %s   %s" (day, amount right-aligned to 14, description).
QString hareket_satiri(const QDateTime& tarih, double tutar, const QString& aciklama);

// The AI status sentence (see `_yz_dugme_durumu`); `S` none: empty.
QString yz_durum_metni(const AktarimSonucu* S, const cekirdek::maliyet::Durum& M);
// Whether the AI button may be pressed.
bool yz_acik(const AktarimSonucu* S, const cekirdek::maliyet::Durum& M);
// The archive strip's text, empty when the result has no archive.
QString arsiv_metni(const AktarimSonucu& S);
// The rule-yield strip's text, empty without a non-zero total.
QString tanima_metni(const AktarimSonucu& S);
// The "Geçici hesaba düşenler" share text: " · fişin %x,x'i" (decimal comma), or empty.
QString pay_metni(double toplam, double borc);
// One line under "Uygulanan kurallar/kararlar": the source, its movements and their net with
// its sign ("+" in, "-" out).
QString kaynak_metni(const cekirdek::banka_akis::KuralKullanimi& k);

// One account group of the audit head.
struct HesapGrubu {
    QString kod, ad;
    double giris = 0, cikis = 0;
    QList<int> satirlar;  // listing indices
};
// Entering, decided rows grouped by account (the temporary account's code for a row without
// one), largest turnover first, equal sums in first appearance.
QList<HesapGrubu> hesap_gruplari(const AktarimSonucu& S);
// Whether a listing row enters the voucher: not booked by the other bank, at least 0.005.
bool fise_giren(const EkstreSatiri& s);

// The account summary from the listing's current decisions: one pair per entering movement,
// bank account against counter account, codes ascending, two decimals.
QList<HesapOzeti> hesap_ozeti_hesapla(const AktarimSonucu& S);

} // namespace arayuz::ekran_sonuc
