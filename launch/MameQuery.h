// One question to MAME at a time (-listxml, -romident, -showconfig,
// -verifyroms): its program run beside us, its answer heard by signal. Nothing
// here waits for MAME: a question asked anew, stopped, or outlived by its
// asker is killed and its answer dropped.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace zel {

class ProgramRun;

struct MameAnswer {
    bool started = true;  // false: MAME could not be run at all
    QString reason;       // the system's word, when not started
    int exitCode = 0;
    std::string output;   // standard output and error, as much as a message can use
};

class MameQuery : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const MameAnswer&)>;

    explicit MameQuery(QObject* parent = nullptr);
    ~MameQuery() override;

    // `reply` hears the answer, unless another question or Stop comes first.
    void Ask(const QString& program, const std::vector<std::string>& arguments, Reply reply);
    void Stop();
    bool Asking() const { return run_ != nullptr; }

signals:
    // Every answer, after its reply.
    void Answered(const MameAnswer& answer);

private:
    void Finish(const MameAnswer& answer);

    ProgramRun* run_ = nullptr;
    Reply reply_;
};

}  // namespace zel
