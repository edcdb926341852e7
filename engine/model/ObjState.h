#pragma once
// One named object state: the names of the sound, the animation and the
// script that run in it ("nothing" for none, "unchanged" to keep what runs).

#include <string>

class ObjState {
public:
    const std::string& GetName() const { return m_strName; }
    void LetName(const std::string& value) { m_strName = value; }
    const std::string& GetSoundState() const { return m_strSoundState; }
    void LetSoundState(const std::string& value) { m_strSoundState = value; }
    const std::string& GetAnimationState() const { return m_strAnimationState; }
    void LetAnimationState(const std::string& value) { m_strAnimationState = value; }
    const std::string& GetScriptState() const { return m_strScriptState; }
    void LetScriptState(const std::string& value) { m_strScriptState = value; }

private:
    std::string m_strName;
    std::string m_strSoundState;
    std::string m_strAnimationState;
    std::string m_strScriptState;
};
