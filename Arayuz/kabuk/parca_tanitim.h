#pragma once
// The introductory widgets of the program: the how-it-works section (four numbered step cards
// from a bank statement to a voucher file for Velon, the module badges and the privacy line)
// and the release-notes card with the newest records of the release-note table. This module is
// their only builder: a screen that shows them takes them from here. They show fixed texts and
// take no input.
#include "Cekirdek/hizmet/duyurular.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <vector>

namespace arayuz::parca_tanitim {

struct Adim {
    char32_t ikon;
    const char* baslik;
    const char* aciklama;
};
struct Modul {
    const char* ad;
    bool aktif;
};

// The four steps in display order.
inline constexpr Adim ADIMLAR[] = {
    {0xE898, "Ekstreyi yükleyin", "Bankadan indiğiniz PDF ya da Excel — biçimi program tanır."},
    {0xE721, "Program okur ve eşler",
     "Hareketler hesap planınızla, kurallarınızla ve öğrendikleriyle eşlenir; virmanlar kimlikten bulunur."},
    {0xE73A, "Program doğrular",
     "Fiş 30'dan fazla kontrolden geçer — hata varsa Velon'a yüklemeden önce görürsünüz."},
    {0xE9F9, "Velon'a hazır şablon",
     "Fiş şablonu XLSX olarak hazır; POS, KMH ve Z raporu fişleri de aynı düzende üretilir."},
};
// The module badges in display order.
inline constexpr Modul MODULLER[] = {
    {"Banka Aktarımı", true}, {"POS Komisyonu", true}, {"Z Raporu", true},
    {"KMH Fişi", true},       {"Mutabakat", true},     {"Fatura", false},
};
inline constexpr int DUYURU_SAYISI = 2;  // records the card shows
inline constexpr int DUYURU_MADDE = 2;   // bullets of each record shown in full
inline constexpr char GIZLILIK[] =
    "Verileriniz bilgisayarınızda kalır — program hiçbir müşteri verisini internete göndermez.";

// A section heading (object name `kartBaslik`) showing the text unchanged.
QLabel* bolum_basligi(const QString& metin, QWidget* ust = nullptr);
// One step card: the glyph, "<sira> · <baslik>" in bold and the description below.
QFrame* adim_karti(int sira, char32_t ikon_kodu, const QString& baslik, const QString& aciklama,
                   QWidget* ust = nullptr);
// The release-notes card with the newest `DUYURU_SAYISI` records.
QFrame* duyurular_karti(QWidget* ust = nullptr);
// The same card for the given records, in their order.
QFrame* duyurular_karti(const std::vector<cekirdek::duyurular::SurumNotu>& kayitlar, QWidget* ust = nullptr);

// The whole how-it-works section: the step cards in a 2 × 2 grid, "MODÜLLER" with the badges
// in a wrapping strip, and the privacy line.
class NasilCalisir : public QWidget {
    Q_OBJECT
public:
    explicit NasilCalisir(QWidget* ust = nullptr);
};

} // namespace arayuz::parca_tanitim
