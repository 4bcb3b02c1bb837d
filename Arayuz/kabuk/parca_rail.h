#pragma once
// The module rail: the dark navigation column at the left edge of the main window with the
// emblem and the product's name, the work pages, the modules of the open company, the office
// pages and the settings item. It navigates and does nothing else: its only output is
// `gidilecek` with the key of the clicked item; the main window decides where a key leads and
// tells the rail which modules to show, which item is active and what the footer says.
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace arayuz::bicim {
class EtiketDar;
}

namespace arayuz::parca_rail {

// (key, label) pairs.
using Ogeler = QList<QPair<QString, QString>>;

// The modules of an open company, in their order.
inline const Ogeler MODULLER{
    {QStringLiteral("banka"), QStringLiteral("Banka")},
    {QStringLiteral("pos"), QStringLiteral("POS Masrafı")},
    {QStringLiteral("z"), QStringLiteral("Z Raporu")},
    {QStringLiteral("fatura"), QStringLiteral("Fatura")},
    {QStringLiteral("serbest"), QStringLiteral("Serbest Fiş")},
    {QStringLiteral("hesap"), QStringLiteral("Hesap Kontrolü")},
    {QStringLiteral("zgiris"), QStringLiteral("Z Raporu Girişi")},
    {QStringLiteral("gider"), QStringLiteral("Giderler")},
};
// The office pages.
inline const Ogeler OFIS{
    {QStringLiteral("beyanname"), cekirdek::modul_adlari::BEYANNAME_TAKIBI.toString()},
    {QStringLiteral("musteri_cari"), cekirdek::modul_adlari::MUSTERI_CARI.toString()},
    {QStringLiteral("entegrasyon"), QStringLiteral("Entegrasyon")},
};
inline const QStringList OFIS_ANAHTARLARI{QStringLiteral("beyanname"), QStringLiteral("musteri_cari"),
                                          QStringLiteral("entegrasyon")};
// The glyph of every item (icon vocabulary of `bicim::font_ikon`).
inline const QMap<QString, char32_t> IKON{
    {QStringLiteral("anasayfa"), 0xE80F},   {QStringLiteral("firmalar"), 0xE731},
    {QStringLiteral("aykapanis"), 0xE787},
    {QStringLiteral("banka"), 0xE825},      {QStringLiteral("pos"), 0xE90E},
    {QStringLiteral("z"), 0xE9F9},          {QStringLiteral("fatura"), 0xE8A5},
    {QStringLiteral("serbest"), 0xE8BD},    {QStringLiteral("hesap"), 0xE9D9},
    {QStringLiteral("zgiris"), 0xE9F9},     {QStringLiteral("gider"), 0xE8EF},
    {QStringLiteral("beyanname"), 0xEADF},  {QStringLiteral("musteri_cari"), 0xE8AB},
    {QStringLiteral("entegrasyon"), 0xE9F5}, {QStringLiteral("ayarlar"), 0xE713},
};

inline constexpr int GENIS = 198;      // preferred width (wide mode)
inline constexpr int DAR = 56;         // minimum width (narrow mode)
inline constexpr int DAR_ESIGI = 150;  // below this width the labels go
inline constexpr int AMBLEM = 28;      // emblem edge
inline constexpr int BASLIK_HARFI = 22;  // characters of the company name in the module heading

// The module heading for a company name: its first 22 characters upper-cased by the
// language-independent rule ("i" becomes "I"), or "MODÜLLER" for no name.
QString modul_basligi(const QString& firma);

class ModulSeridi : public QFrame {
    Q_OBJECT
public:
    explicit ModulSeridi(QWidget* ust = nullptr);

    // Shows or hides the module group; `firma` names the open company, `anahtarlar` the module
    // keys to show (none: all eight). Items outside the set are hidden, never deleted.
    void moduller_goster(bool goster, const QString& firma = {},
                         const std::optional<QStringList>& anahtarlar = std::nullopt);
    // Marks the item with this key as active and every other as not; a key without an item
    // (the empty key) leaves none active.
    void aktifi_ayarla(const QString& anahtar);
    // The footer line (text and tooltip); shown when not empty and the rail is wide.
    void kunye_yaz(const QString& metin);
    // Narrow mode (icons only); called on every resize with width < 150.
    void dar_kip(bool dar);

    bool dar() const { return dar_; }
    QPushButton* dugme(const QString& anahtar) const { return dugmeler_.value(anahtar); }
    // The module heading; a name of wide letters that does not fit is elided ("…").
    bicim::EtiketDar* modul_basligi_etiketi() const { return modul_basligi_; }
    QLabel* kunye() const { return kunye_; }
    // The middle part (the groups and their items), which scrolls in a short window.
    QScrollArea* kaydirma() const { return kaydirma_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void gidilecek(const QString& anahtar);

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    QPushButton* oge_yap(const QString& anahtar, const QString& etiket);
    QLabel* grup_basligi(const QString& metin);

    QMap<QString, QPushButton*> dugmeler_;
    QList<QPushButton*> sirali_;
    QHBoxLayout* marka_;
    QLabel* marka_adi_;
    QLabel* alt_marka_;
    QLabel* calisma_;
    bicim::EtiketDar* modul_basligi_;
    QWidget* modul_kutusu_;
    QLabel* ofis_;
    QLabel* kunye_;
    QScrollArea* kaydirma_;
    bool moduller_acik_ = false;
    bool dar_ = false;
};

} // namespace arayuz::parca_rail
