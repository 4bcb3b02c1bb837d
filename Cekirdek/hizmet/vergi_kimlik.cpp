/*
 * Checks Turkish tax and identity numbers by length and check digits, and words the complaint
 * shown to the user. Every public check first reduces its input to plain digits through temiz, so
 * spaces and separators do not matter.
 */
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <cmath>

namespace cekirdek::vergi_kimlik {

namespace {

// Needs an index in range and a character from 0 to 9, which temiz and the length checks provide.
int hane(const QString& s, qsizetype i) { return s[i].unicode() - u'0'; }

} // namespace

QString temiz(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    QString metin;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // A number read from a spreadsheet cell: its whole digits, never an exponent form.
        const double d = v.toDouble();
        // 1234567890.0 becomes "1234567890"; infinity and NaN become empty.
        metin = std::isfinite(d) ? QString::number(d, 'f', d == std::trunc(d) ? 0 : 6) : QString();
    } else {
        metin = v.toString();
    }
    return rakamlar(metin);
}

QString rakamlar(const QString& metin) {
    QString sonuc;
    for (const QChar c : metin)
        if (c >= u'0' && c <= u'9') sonuc.append(c);
    return sonuc;
}

bool tckn_gecerli(const QVariant& no) {
    const QString s = temiz(no);
    if (s.size() != 11 || s[0] == u'0') return false;
    const int tek = hane(s, 0) + hane(s, 2) + hane(s, 4) + hane(s, 6) + hane(s, 8);
    const int cift = hane(s, 1) + hane(s, 3) + hane(s, 5) + hane(s, 7);
    // The remainder in C++ can be negative: tek 1 and cift 36 give -29, remainder -9, and adding
    // 10 makes it 1. For 10000000078 the tenth digit is 7 and the digit sum 8 matches the last.
    const int d10 = ((7 * tek - cift) % 10 + 10) % 10;
    if (d10 != hane(s, 9)) return false;
    int toplam = 0;
    for (int i = 0; i < 10; ++i) toplam += hane(s, i);
    return toplam % 10 == hane(s, 10);
}

bool vkn_gecerli(const QVariant& no) {
    const QString s = temiz(no);
    if (s.size() != 10) return false;
    int toplam = 0;
    for (int i = 0; i < 9; ++i) {
        const int x = (hane(s, i) + 9 - i) % 10;
        int y = (x * (1 << (9 - i))) % 9;
        // Only x = 9 reaches this, as the powers of two share no factor with 9.
        if (x != 0 && y == 0) y = 9;
        toplam += y;
    }
    // The outer remainder turns 10 into 0: in 1234567890 each x is 0, so the check digit is 0.
    return (10 - toplam % 10) % 10 == hane(s, 9);
}

bool gecerli(const QVariant& no) {
    return temiz(no).size() == 11 ? tckn_gecerli(no) : vkn_gecerli(no);
}

QString sorun(const QVariant& no) {
    const QString s = temiz(no);
    // An empty number is no complaint here, though gecerli rejects it.
    if (s.isEmpty() || gecerli(s)) return QString();
    if (s.size() != 10 && s.size() != 11)
        return QStringLiteral("VKN/TCKN '%1' %2 hane okundu (vergi no 10, TC 11 hane olmalı) — kayda çift "
                              "tıklayıp belgedeki numarayı girin.")
            .arg(s, QString::number(s.size()));
    return QStringLiteral("%1 '%2' geçersiz (kontrol hanesi tutmuyor, yanlış okunmuş) — kayda çift tıklayıp "
                          "belgedeki numarayı girin.")
        .arg(s.size() == 11 ? QStringLiteral("TCKN") : QStringLiteral("VKN"), s);
}

bool tek_hane_farki(const QVariant& a, const QVariant& b) {
    const QString x = temiz(a), y = temiz(b);
    if (x == y) return true;
    const qsizetype fark = x.size() - y.size();
    if (fark > 1 || fark < -1) return false;
    if (fark == 0) {
        int farkli = 0;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) ++farkli;
        return farkli == 1;
    }
    const QString& uzun = fark > 0 ? x : y;
    const QString& kisa = fark > 0 ? y : x;
    // Tries each single removal: "1234567890" without its 8 matches "123456790".
    for (qsizetype i = 0; i < uzun.size(); ++i)
        if (QString(uzun).remove(i, 1) == kisa) return true;
    return false;
}

} // namespace cekirdek::vergi_kimlik
