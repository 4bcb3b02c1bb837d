#pragma once
// Fields a person types an amount or a day into. What is typed is read strictly
// (altyapi::yazilan_tutar, altyapi::yazilan_tarih): a typing slip is refused with its
// sentence and the field is marked (red frame, the sentence as its tooltip) until it reads
// again, so a slip is never stored as another amount or another day.
//
//   QString sorun;
//   const auto t = yazilan_alan::tutar(kutu, &sorun);
//   if (!t) { not_etiketi->setText(sorun); return; }
#include <QDate>
#include <QLineEdit>
#include <QString>

#include <optional>

class QCalendarWidget;

namespace arayuz::yazilan_alan {

// Marks `alan` with `sorun` (a red frame and the sentence as its tooltip); an empty `sorun`
// takes the mark away and gives the field its own tooltip back.
void isaretle(QWidget* alan, const QString& sorun);
// The sentence `alan` is marked with; empty for an unmarked field.
QString sorunu(const QWidget* alan);

// The amount typed into `kutu`: an empty box is `bos` (nothing when `bos` is nothing: then
// `sorun` gets "Tutar yazılmadı"); an amount the strict reader refuses is nothing and `sorun`
// gets "Tutar anlaşılamadı: 12abc". The box is marked with the sentence, or unmarked.
std::optional<double> tutar(QLineEdit* kutu, QString* sorun, std::optional<double> bos = 0.0);

// A one-line field for a day: typed as "gg.aa.yyyy" (or picked from the calendar behind its
// button) and read strictly, so that "31.02.2026" is refused with "31.02.2026 diye bir gün
// yok" instead of being turned into another day. It stands where a date edit stood and answers
// the date edit's calls (`setDate`, `date`, `setDateRange` …), but it never makes a day of its
// own: `date()` is the last day the field read, and what an action acts on is read with
// `tarih()`, which refuses a slip.
class TarihKutusu : public QLineEdit {
    Q_OBJECT
public:
    explicit TarihKutusu(QWidget* ust = nullptr);
    explicit TarihKutusu(const QDate& gun, QWidget* ust = nullptr);
    // Writes the day as "dd.MM.yyyy" (an invalid one empties the field) and unmarks it.
    void tarih_yaz(const QDate& gun);
    void setDate(const QDate& gun) { tarih_yaz(gun); }
    // The typed day; nothing for a blank field, a day the calendar lacks or a day outside the
    // field's range, with the sentence in `sorun`. The field is marked with the sentence, or
    // unmarked.
    std::optional<QDate> tarih(QString* sorun = nullptr);
    // The same reading without touching the mark (for a summary refreshed while one types).
    std::optional<QDate> oku(QString* sorun = nullptr) const;
    // The last day the field read (written, picked or typed); invalid before the first.
    QDate date() const { return son_; }

    // The days the field takes (and its calendar offers); a day outside is refused with
    // "01.01.2026 seçilebilecek günlerin dışında — 01.04.2026 ile 30.06.2026 arasında bir gün
    // yazın". An invalid side is open.
    void setDateRange(const QDate& alt, const QDate& ust);
    void clearMinimumDate() { setDateRange({}, ust_); }
    void clearMaximumDate() { setDateRange(alt_, {}); }
    QDate minimumDate() const { return alt_; }
    QDate maximumDate() const { return ust_; }

    // The calendar shown by the field's button (built on first use).
    QCalendarWidget* takvim();

    // Wide enough for a whole day and the calendar button, never less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The field reads another day than before: written, picked, or typed to the end.
    void dateChanged(const QDate& gun);

private:
    void _metin_degisti();
    void _takvimi_ac();
    QCalendarWidget* takvim_ = nullptr;
    QDate alt_, ust_, son_;
};

} // namespace arayuz::yazilan_alan
