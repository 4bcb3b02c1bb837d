#pragma once
// Output sink for an engine's information and warning lines. The command line passes
// a sink that writes to stdout; the core collects the lines as the run log. A library
// never writes to the process's stdout itself.
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

namespace altyapi {

class Cikti {
public:
    using Yazici = std::function<void(const QString&)>;
    Cikti() = default;  // discards every line
    explicit Cikti(Yazici y) : yazici_(std::move(y)) {}
    // One line, without its line break.
    void operator()(const QString& satir) const { if (yazici_) yazici_(satir); }
    void satir(const QString& s) const { (*this)(s); }

    static Cikti sessiz() { return Cikti(); }
    static Cikti standart();        // stdout, UTF-8, flushed per line
    static Cikti standart_hata();   // stderr, UTF-8

private:
    Yazici yazici_;
};

// Collects lines in memory (thread-safe); the core's run log.
class ToplayanCikti {
public:
    Cikti cikti() {
        return Cikti([this](const QString& s) { std::lock_guard<std::mutex> k(m_); satirlar_ << s; });
    }
    QStringList satirlar() const { std::lock_guard<std::mutex> k(m_); return satirlar_; }

private:
    mutable std::mutex m_;
    QStringList satirlar_;
};

} // namespace altyapi
