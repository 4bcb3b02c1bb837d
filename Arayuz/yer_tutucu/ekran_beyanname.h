/*
 * Shows a placeholder page whose back button emits geri_istendi, and records the job reports it is
 * handed in plain public fields without drawing them. Each report overwrites the one before, so
 * there is no history to read back.
 */
#pragma once
// Stand-in of the declaration tracking page.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QVariantMap>

namespace arayuz {

class EkranBeyanname : public QWidget {
    Q_OBJECT
public:
    explicit EkranBeyanname(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_beyanname"));
        yer_tutucu::henuz_sayfa_kur(this, cekirdek::modul_adlari::BEYANNAME_TAKIBI.toString(), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;

    void yenile() {}
    // The job entry points the main window reports through; the stand-in keeps the last state.
    void is_durumu(bool calisiyor, const QString& metin = {}, const QString& durum = {}) {
        // All three values are replaced together: is_durumu(false) also empties son_metin and
        // son_durum through the default arguments, while son_adim and son_ilerleme keep what the
        // last job left.
        _calisiyor = calisiyor;
        son_metin = metin;
        son_durum = durum;
    }
    void is_adimi(const QString& metin) { son_adim = metin; }
    void is_ilerleme(const QVariantMap& veri) { son_ilerleme = veri; }
    bool _calisiyor = false;
    QString son_metin, son_durum, son_adim;
    QVariantMap son_ilerleme;

Q_SIGNALS:
    void geri_istendi();
    void velon_al_istendi(const QVariantMap& istek);
    void api_al_istendi(const QVariantMap& istek);
    void ayarlar_istendi();
    void firma_acildi(const QString& firma);
    void bilgi(const QString& metin);
    void durdur_istendi();
};

} // namespace arayuz
