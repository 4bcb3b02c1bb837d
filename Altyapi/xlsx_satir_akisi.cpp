#include "Altyapi/xlsx_satir_akisi.h"

#include "Altyapi/ic_yardimci.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace altyapi {

namespace {

constexpr int SON_SATIR = 1048576;
constexpr int SON_SUTUN = 16384;
// Rows are compressed as they come, in pieces of about this size.
constexpr qsizetype PARCA = 256 * 1024;

// Column letters and row number of a cell ("B12"), appended.
void hucre_adi_ekle(QByteArray& b, int satir, int sutun) {
    char harfler[4];
    int n = 0;
    for (int c = sutun; c > 0; c = (c - 1) / 26) harfler[n++] = static_cast<char>('A' + (c - 1) % 26);
    while (n > 0) b.append(harfler[--n]);
    char rakam[12];
    const auto r = std::to_chars(rakam, rakam + sizeof rakam, satir);
    b.append(rakam, r.ptr - rakam);
}

void tam_sayi_ekle(QByteArray& b, long long d) {
    char t[24];
    const auto r = std::to_chars(t, t + sizeof t, d);
    b.append(t, r.ptr - t);
}

// A number as the editor writes it: the shortest text that reads back as the same double.
void sayi_ekle(QByteArray& b, double d) {
    char t[32];
    const auto r = std::to_chars(t, t + sizeof t, d);
    b.append(t, r.ptr - t);
}

} // namespace

XlsxSatirAkisi::XlsxSatirAkisi(XlsxDuzenleyici& kitap, int sayfa)
    : kitap_(kitap), sayfa_(sayfa), tarih_1904_(kitap.tarih_1904()) {
    const QByteArray o = kitap.sayfa_oneki(sayfa);
    satir_ac_ = '<' + o + "row r=\"";
    satir_kapa_ = "</" + o + "row>";
    hucre_ac_metni_ = '<' + o + "c r=\"";
    deger_ac_ = "><" + o + "v>";
    deger_kapa_ = "</" + o + "v></" + o + "c>";
}

void XlsxSatirAkisi::hata_(const QString& ayrinti) {
    kitap_.hata_bildir(ic::hata_yap(DosyaHatasi::Tur::GecersizDeger, {}, ayrinti));
    hatali_ = true;
}

void XlsxSatirAkisi::yer_ayir(int satir_sayisi, int sutun_sayisi) {
    // About 34 bytes a cell are usual (a shared-string index or a number, the reference and
    // the style); the room left over takes the sheet's own text around the rows when saved.
    const qsizetype bayt = qsizetype(std::max(satir_sayisi, 0)) * (32 + 40 * qsizetype(std::max(sutun_sayisi, 0)));
    if (bayt > metin_.capacity()) metin_.reserve(std::min(bayt, PARCA + PARCA / 4));
    // Many rows mostly bring about one new text each (a document number, a description).
    if (satir_sayisi > 0 && sutun_sayisi > 0) kitap_.paylasilan_metin_yeri_ayir(satir_sayisi);
}

void XlsxSatirAkisi::satir(int no) {
    if (hatali_) return;
    if (bitti_ || no <= satir_ || no > SON_SATIR) {
        hata_(QStringLiteral("%1. satır sırası dışında yazılamaz").arg(no));
        return;
    }
    if (satir_acik_) {
        metin_ += satir_kapa_;
        satir_acik_ = false;
    }
    if (metin_.size() >= PARCA) {
        sikistirici_.ekle(metin_.constData(), metin_.size());
        metin_.resize(0);
    }
    satir_ = no;
    sutun_ = 0;
}

bool XlsxSatirAkisi::hucre_ac_(int sutun, int stil, const char* tur) {
    if (hatali_) return false;
    if (bitti_ || satir_ == 0) {
        hata_(QStringLiteral("hücre satırsız yazılamaz"));
        return false;
    }
    if (sutun < 1 || sutun > SON_SUTUN) {
        hata_(QStringLiteral("hücre %1,%2 sayfanın dışında").arg(satir_).arg(sutun));
        return false;
    }
    if (sutun <= sutun_) {
        hata_(QStringLiteral("%1 hücresi sırası dışında").arg(xlsx::hucre_adi(satir_, sutun)));
        return false;
    }
    sutun_ = sutun;
    if (!satir_acik_) {
        metin_ += satir_ac_;
        tam_sayi_ekle(metin_, satir_);
        metin_ += "\">";
        satir_acik_ = true;
        if (!r1_) r1_ = satir_;
        r2_ = satir_;
    }
    c1_ = c1_ ? std::min(c1_, sutun) : sutun;
    c2_ = std::max(c2_, sutun);
    metin_ += hucre_ac_metni_;
    hucre_adi_ekle(metin_, satir_, sutun);
    metin_ += '"';
    if (tur) {
        metin_ += " t=\"";
        metin_ += tur;
        metin_ += '"';
    }
    if (stil > 0) {
        metin_ += " s=\"";
        tam_sayi_ekle(metin_, stil);
        metin_ += '"';
    }
    return true;
}


void XlsxSatirAkisi::metin(int sutun, const QString& m, int stil) {
    if (hatali_) return;
    // A column often repeats the text of the row above (a voucher's number and description):
    // the same text has the same shared-string index.
    std::optional<int> i;
    if (sutun >= 1 && sutun <= SON_SUTUN) {
        if (static_cast<int>(son_metinler_.size()) < sutun) son_metinler_.resize(static_cast<size_t>(sutun));
        SonMetin& son = son_metinler_[static_cast<size_t>(sutun - 1)];
        if (son.indeks >= 0 && son.metin == m) i = son.indeks;
    }
    if (!i) {
        i = kitap_.paylasilan_metin(satir_, sutun, m);
        if (!i) {
            hatali_ = true;
            return;
        }
        if (sutun >= 1 && sutun <= SON_SUTUN) son_metinler_[static_cast<size_t>(sutun - 1)] = {m, *i};
    }
    if (!hucre_ac_(sutun, stil, "s")) return;
    metin_ += deger_ac_;
    tam_sayi_ekle(metin_, *i);
    metin_ += deger_kapa_;
}

void XlsxSatirAkisi::sayi(int sutun, double d, int stil) {
    if (hatali_) return;
    if (!std::isfinite(d)) {
        hata_(QStringLiteral("%1 hücresine sonlu olmayan sayı").arg(xlsx::hucre_adi(satir_, sutun)));
        return;
    }
    if (!hucre_ac_(sutun, stil, nullptr)) return;
    metin_ += deger_ac_;
    sayi_ekle(metin_, d == 0 ? 0.0 : d);
    metin_ += deger_kapa_;
}

void XlsxSatirAkisi::tarih(int sutun, const QDate& gun, int stil) {
    if (hatali_ || !gun.isValid()) return;
    int tarih_stili = -1;
    for (const auto& [verilen, bulunan] : tarih_stilleri_)
        if (verilen == stil) tarih_stili = bulunan;
    if (tarih_stili < 0) {
        tarih_stili = kitap_.tarih_stili(stil);
        tarih_stilleri_.emplace_back(stil, tarih_stili);
    }
    sayi(sutun, xlsx::tarihten_seri(gun, tarih_1904_), tarih_stili);
}

void XlsxSatirAkisi::bos(int sutun, int stil) {
    if (!hucre_ac_(sutun, stil, nullptr)) return;
    metin_ += "/>";
}

void XlsxSatirAkisi::bitir() {
    if (bitti_) return;
    if (satir_acik_) metin_ += satir_kapa_;
    satir_acik_ = false;
    bitti_ = true;
    if (hatali_ || !r1_) return;
    sikistirici_.ekle(metin_.constData(), metin_.size());
    metin_ = QByteArray();
    kitap_.satir_metni_ver(sayfa_, sikistirici_.bitir(), r1_, r2_, c1_, c2_);
}

} // namespace altyapi
