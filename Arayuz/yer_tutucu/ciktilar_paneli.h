#pragma once
// Stand-in of the outputs pane: the open company's produced voucher files, newest first.
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/firma/firma.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace arayuz {

class CiktilarPaneli : public QWidget {
    Q_OBJECT
public:
    explicit CiktilarPaneli(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ciktilar"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(12, 20, 12, 12);
        d->setSpacing(8);
        auto* b = new QLabel(QStringLiteral("Çıktılar"), this);
        b->setObjectName(QStringLiteral("baslik"));
        d->addWidget(b);
        liste = new QListWidget(this);
        liste->setMinimumHeight(60);
        // A long file name is shortened in the middle, never scrolled; the tooltip holds it whole.
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        liste->setTextElideMode(Qt::ElideMiddle);
        d->addWidget(liste, 1);
        is_seridi = new VelonIsSeridi(this);
        d->addWidget(is_seridi);
    }

    QListWidget* liste;
    VelonIsSeridi* is_seridi;
    QString firma;

    void goster(const QString& f) {
        firma = f;
        yenile();
    }
    // The newest produced workbook of the open company; nothing when there is none.
    void yenile() {
        liste->clear();
        if (firma.isEmpty()) return;
        try {
            const QString son = cekirdek::firma::firma_bilgisi(firma).son_xlsx;
            if (!son.isEmpty()) {
                auto* o = new QListWidgetItem(QFileInfo(son).fileName(), liste);
                o->setToolTip(QDir::toNativeSeparators(son));
            }
        } catch (...) {
        }
    }
    QStringList odaklar;  // the account codes the list was narrowed to, in order ("" for all)
    void odagi_ayarla(const QString& kod) { odaklar << kod; }
    void modul_odagini_ayarla(const QString&) {}

Q_SIGNALS:
    void bilgi(const QString& metin);
    void uyari(const QString& metin);
    void is_durumu(const QString& mesaj);
    void yeniden_uret(const QString& tur, const QString& firma, const QString& yol);
};

} // namespace arayuz
