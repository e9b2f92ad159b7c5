#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <QString>

// A question a fetch worker waits on while the user answers it on the user-interface thread.
struct TUserQuestion {
    enum class TKind { Login, Certificate };

    TKind Kind {TKind::Login};
    // Given by TUserQuestions when the question is queued.
    uint32_t ID {0};
    // The address being fetched and its host.
    QString URL;
    QString Host;
    // Login: the explicit port (0 without one), the realm of the server's challenge, and whether a
    // login given before for them was refused by the server.
    int32_t Port {0};
    QString Realm;
    bool Rejected {false};
    // Certificate: what is wrong with it, ready to show.
    QString Text;
};

struct TUserAnswer {
    // Login: a user name and password were given; certificate: the user goes on with it.
    bool Accepted {false};
    QString Username;
    QString Password;
};

// Questions the workers wait on, answered from the user-interface thread. A worker blocks in Ask,
// and only that worker. Close refuses every question, open or to come, so that no worker blocks
// past the hub's shutdown. Any thread.
class TUserQuestions {
public:
    // Called without the lock held whenever a question was queued.
    using TPendingHook = std::function<void()>;

    explicit TUserQuestions(TPendingHook aOnPending = {});
    TUserQuestions(const TUserQuestions&) = delete;
    TUserQuestions& operator=(const TUserQuestions&) = delete;

    // Queues aQuestion and waits for its answer; refused when aStopped answers true (it is asked
    // a few times a second) or the list is closed.
    [[nodiscard]] TUserAnswer Ask(TUserQuestion aQuestion, const std::function<bool()>& aStopped);
    // The questions waiting for an answer, oldest first.
    [[nodiscard]] std::vector<TUserQuestion> Pending() const;
    // False when no question of that number waits (answered already, or its worker stopped).
    [[nodiscard]] bool Answer(uint32_t aID, const TUserAnswer& aAnswer);
    void Close();

private:
    struct TEntry {
        TUserQuestion Question;
        bool Answered {false};
        TUserAnswer Answer;
    };

    TPendingHook FOnPending;
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<TEntry*> FEntries;
    uint32_t FLastID {0};
    bool FClosed {false};
};
