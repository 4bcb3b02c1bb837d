#pragma once
// The month chooser of learning from Velon's journal (`VelonOgrenDiyalogu`): which months of
// one year, and optionally which one bank account, the journal download and its analysis
// cover. It proposes the months before the first loaded statement, so the period about to be
// processed does not feed its own learning. It downloads and writes nothing; the caller reads
// `aylar()` and `hesap()` after an accepted modal run.
//
//   diyalog_velon_ogren::VelonOgrenDiyalogu d(firma, this);
//   if (modal::ac(d) == QDialog::Accepted) indir(d.aylar(), d.hesap());
#include "Cekirdek/firma/firma.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace arayuz::diyalog_velon_ogren {

// "Ocak" … "Aralık".
extern const QStringList AY_ADLARI;

// The summary line of a set of "YYYY-MM" months; empty text when there is none.
QString ozet_metni(const QStringList& aylar);

class VelonOgrenDiyalogu : public QDialog {
    Q_OBJECT
public:
    VelonOgrenDiyalogu(const cekirdek::firma::Firma& firma, QWidget* parent = nullptr,
                       std::optional<QDate> bugun = std::nullopt);

    // The chosen year's ticked months as "YYYY-MM", in month order; empty when none.
    QStringList aylar() const;
    // The chosen bank account's code; empty for "Tüm bankalar".
    QString hesap() const;

    // ---- Inside, open for tests ----
    int varsayilan_yil = 0;
    QStringList varsayilan;  // the default months, kept for the window's life
    QLabel* aciklama;
    QComboBox* yil;
    QList<QCheckBox*> ay_kutulari;  // January … December
    QPushButton *dugme_onceki, *dugme_tumu, *dugme_hicbiri;
    QComboBox* banka;
    QLabel* ozet;
    QPushButton *dugme_vazgec, *dugme_al;

    // Ticks exactly the months whose month number occurs in the list; the year is not touched.
    void aylari_koy(const QStringList& liste);
    void _ozet_tazele();
};

} // namespace arayuz::diyalog_velon_ogren
