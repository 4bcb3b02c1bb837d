#pragma once
// The setup step strip of the company page: four step buttons joined by arrows that tell, for
// the module tab in front, what is done, what is next and whether production can run, with a
// one-line next-step sentence for the page's note. The strip reads only the company record
// and a context mapping the page computes for the module; it reports which step was pressed
// and the page decides what a press does.
//
// It stands on the wrapping strip `_SaranSerit` that the result panel's chain strip uses too.
#include "Arayuz/ekstre/parca_adimlar.h"
#include "Cekirdek/firma/firma.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QPushButton;

namespace arayuz {

namespace parca_adimlar {

// The step keys, in order.
inline const QStringList ANAHTARLAR{QStringLiteral("plan"), QStringLiteral("banka"), QStringLiteral("ekstre"),
                                    QStringLiteral("aktarim")};

// Whether the module has a step scheme: banka, pos, z, fatura, zgiris.
bool modul_taniniyor(const QString& modul);

// One step button as the update draws it.
struct Adim {
    QString metin;
    QString durum;  // ok, eksik, sirada, bekliyor, uyari, hata
    QString ipucu;
    bool etkin = true;
    bool operator==(const Adim&) const = default;
};

// The whole strip for (record, module, context).
struct AdimCevabi {
    QMap<QString, Adim> adimlar;  // by key
    QString sonraki_adim;         // the next-step sentence; empty when none
    bool kurulum_tamam = false;   // the first three steps are done
};

// The step texts, states, tooltips and sentence. The context keys (`bir`, `bir_ad`,
// `bir_eksik`, `bir_ipucu`, `bir_not`, `iki`, `iki_ipucu`, `uc`, `uc_ipucu`, `hazir`,
// `uretim`, `uretim_seviye`, `uretim_metni`, `uretim_ipucu`, `eksikler`) are optional; each
// missing one falls back to the record.
AdimCevabi adim_cevabi(const cekirdek::firma::Firma& f, const QString& modul = QStringLiteral("banka"),
                       const QVariantMap& ek = {});

// The setup step strip (keys plan, banka, ekstre, aktarim) on the shared wrapping strip.
class AdimSeridi : public _SaranSerit {
    Q_OBJECT
public:
    explicit AdimSeridi(QWidget* ust = nullptr);

    QString sonraki_adim;
    bool kurulum_tamam = false;

    void guncelle(const cekirdek::firma::Firma& f, const QString& modul = QStringLiteral("banka"),
                  const QVariantMap& ek = {});
    static bool modul_taniniyor(const QString& modul) { return parca_adimlar::modul_taniniyor(modul); }
    // The state of a step button; empty when none is set.
    QString durum(const QString& anahtar) const;
    QPushButton* dugme(const QString& anahtar) const { return _dugmeler.value(anahtar); }
};

} // namespace parca_adimlar

using parca_adimlar::AdimSeridi;

} // namespace arayuz
