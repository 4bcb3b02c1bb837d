#pragma once
// The list of archived work that every module shares, over the company's history store: one
// row per archive record, newest first, with a column per measure the records carry, and the
// one way back ("↶ Çalışma Alanına Geri Al"), which drops the record so that the item shows in
// its module's working list again. Nothing is moved or deleted, and nothing asks.
//
//   auto* d = parca_gecmis::gecmis_penceresi(this, firma, QStringList{"banka", "kmh", "pos"});
//   modal::ac(*d);
#include "Cekirdek/firma/gecmis_deposu.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz::bicim {
class EtiketDar;
}

namespace arayuz::parca_gecmis {

using cekirdek::gecmis_deposu::GecmisKaydi;
using cekirdek::gecmis_deposu::Json;

// Extra rows of a record's detail card: (label, value) pairs.
using EkBilgi = std::function<QList<QPair<QString, QString>>(const QString& firma, const GecmisKaydi& kayit)>;

// A measure cell: its text and, for a number (a truth value is none), its value. A whole
// number below 1,000,000 in absolute value reads as a plain integer, any other number in the
// money format; text shows as itself; an absent value is an empty cell without a number.
struct OlcuHucresi {
    QString metin;
    std::optional<double> deger;
    bool operator==(const OlcuHucresi&) const = default;
};
OlcuHucresi olcu_hucresi(const Json& deger);
// The measure names of the records, in the order they first occur going down the list.
QStringList olcu_adlari(const QList<GecmisKaydi>& kayitlar);

class GecmisSekmesi : public QWidget {
    Q_OBJECT
public:
    GecmisSekmesi(const QStringList& modul = {}, const QString& ipucu = {}, EkBilgi ek_bilgi = {},
                  QWidget* ust = nullptr);

    QStringList modul;
    QString firma;
    EkBilgi ek_bilgi;
    QList<GecmisKaydi> kayitlar;  // in table order
    QStringList olculer;          // the measure columns

    bicim::EtiketDar* ipucu_etiketi;
    QTableWidget* tablo;
    QPushButton *dugme_geri_al, *dugme_kunye;
    QLabel* sayac;

    // Fills the table for the company (an empty key keeps the remembered one).
    void yenile(const QString& firma_ = {});
    int sayi() const { return int(kayitlar.size()); }
    // Restores the records of these rows (table order kept); the selected rows without one.
    void geri_al(const QList<int>& satirlar);
    void geri_al_secili();
    // Opens the detail card of a row; a row outside the list is ignored.
    void kunye_ac(int satir);

Q_SIGNALS:
    void geri_alindi(const QString& kayit_id);
    void bilgi(const QString& metin);

private:
    void _dugmeleri_tazele();
    QList<int> _secili_satirlar() const;
};

// The read-only card of one record; `geri_al_istendi` tells, after it closed, whether the user
// asked to restore it.
class GecmisDetayDiyalogu : public QDialog {
    Q_OBJECT
public:
    GecmisDetayDiyalogu(const GecmisKaydi& kayit, const QList<QPair<QString, QString>>& ek_satirlar = {},
                        QWidget* ust = nullptr);
    bool geri_al_istendi = false;
    QTableWidget* tablo;
    QPushButton *dugme_geri_al, *dugme_kapat;
};

// The history window around a new tab, filled for the company and not shown yet.
class GecmisPenceresi : public QDialog {
    Q_OBJECT
public:
    GecmisPenceresi(QWidget* ust, const QString& baslik, GecmisSekmesi* sekme);
    GecmisSekmesi* gecmis;
    QPushButton* dugme_kapat;
};
GecmisPenceresi* gecmis_penceresi(QWidget* ust, const QString& firma, const QStringList& modul = {},
                                  const QString& ipucu = {}, const QString& baslik = {},
                                  std::function<void(const QString&)> bilgi = {},
                                  std::function<void(const QString&)> geri_alindi = {});

} // namespace arayuz::parca_gecmis
