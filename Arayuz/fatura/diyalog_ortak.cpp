/*
 * Builds small widgets for dialogs and fits table columns to their contents; each function works
 * only on what it is given and keeps no state between calls.
 */
#include "Arayuz/fatura/diyalog_ortak.h"

#include "Fis_Ortak/cerceve.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace arayuz::diyalog_ortak {

QString metin(const altyapi::Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

QLabel* durum_satiri(QWidget* ust) {
    auto* l = new QLabel(ust);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QPair<QPushButton*, QPushButton*> vazgec_ve(QBoxLayout* duzen, QWidget* ust, const QString& evet) {
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), ust);
    // Without this, focus on this button inside a dialog would make it the default, and Enter
    // would cancel instead of confirming.
    vazgec->setAutoDefault(false);
    auto* tamam = new QPushButton(evet, ust);
    tamam->setObjectName(QStringLiteral("birincil"));
    tamam->setDefault(true);
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    duzen->addLayout(alt);
    return {vazgec, tamam};
}

void icerige_gore(QTableView* tablo, const QList<int>& sutunlar, int en_az) {
    const QAbstractItemModel* m = tablo ? tablo->model() : nullptr;
    if (!m) return;
    // Measured in the style sheet's font and paddings.
    tablo->ensurePolished();
    for (const int c : sutunlar) {
        // Starts from the larger of the minimum and the title's width, then grows over the rows:
        // with a minimum of 60, a title of 48 and cells of 55 and 72, the column becomes 72.
        int en = std::max(en_az, tablo->horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < m->rowCount(); ++r)
            if (tablo->columnSpan(r, c) == 1) en = std::max(en, tablo->sizeHintForIndex(m->index(r, c)).width());
        if (tablo->columnWidth(c) != en) tablo->setColumnWidth(c, en);
    }
}

} // namespace arayuz::diyalog_ortak
