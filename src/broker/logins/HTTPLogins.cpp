#include "broker/logins/HTTPLogins.h"

TUserAnswer THTTPLogins::Ask(const TUserQuestion& aQuestion, const std::function<bool()>& aStopped) {
    const TKey key {aQuestion.Host.toLower(), aQuestion.Port, aQuestion.Realm};
    {
        const std::lock_guard lock(FLock);
        if (aQuestion.Rejected) {
            FKept.erase(key);
        } else if (const auto kept = FKept.find(key); kept != FKept.end()) {
            return kept->second;
        }
    }
    TUserQuestion question = aQuestion;
    question.Kind = TUserQuestion::TKind::Login;
    TUserAnswer answer = FQuestions.Ask(std::move(question), aStopped);
    if (answer.Accepted) {
        const std::lock_guard lock(FLock);
        FKept[key] = answer;
    }
    return answer;
}
