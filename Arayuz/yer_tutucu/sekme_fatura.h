#pragma once
// Stand-in of the company page's invoice tab: its caption and the not-ready sentence. It keeps
// the company it is handed, whether reading it waits (`ertele`) and what it was asked to open.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/firma/firma.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace arayuz::yer_tutucu {

class SekmeFatura : public QWidget {
    Q_OBJECT
public:
    explicit SekmeFatura(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_fatura"));
        henuz_sayfa_kur(this, QStringLiteral("Fatura"));
    }
    std::optional<cekirdek::firma::Firma> firma;
    bool ertelendi = false;  // a company is recorded and its reading waits for `hazirla`
    int kurulum = 0;         // how many times the content was built
    QVariant tanim, onizleme;  // the VAT proposal and the list preview last handed over

    // Builds the tab for the company now.
    void goster(const cekirdek::firma::Firma& f) {
        firma = f;
        ertelendi = false;
        ++kurulum;
    }
    // Records the company; its reading waits until the tab is shown.
    void ertele(const cekirdek::firma::Firma& f) {
        firma = f;
        ertelendi = true;
    }
    // Builds what `ertele` left waiting; nothing when nothing waits.
    void hazirla() {
        if (!ertelendi) return;
        ertelendi = false;
        ++kurulum;
    }
    void tanim_ac(const QVariant& oneri) { tanim = oneri; }
    void onizleme_ac(const QVariant& onizleme_) { onizleme = onizleme_; }

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QString& yol);
    void kdv_tanim_istendi(const QString& firma);
    void degisti();
    void velon_fatura_indir_istendi(const QVariantMap& istek);
    void velon_durdur_istendi();
    void fatura_fis_istendi(const QVariantMap& istek);
    void velon_ogren_istendi(const QString& firma);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void bilgi(const QString& metin);
};

} // namespace arayuz::yer_tutucu
