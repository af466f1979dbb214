#pragma once

#include "engine/frame/Scene.h"
#include "tests/support/LogFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A scene that writes what happens to it into a shared trace, so that tests
// can check the order of Enter, Leave and Update across several scenes.
class TraceScene : public Scene
{
public:
    TraceScene(const char* pszName, std::vector<std::string>* pTrace, int* pnDeleted = nullptr)
        : m_nUpdateResult(1), m_nRenderResult(1), m_pTrace(pTrace), m_pnDeleted(pnDeleted)
    {
        m_strName = pszName;
    }
    ~TraceScene() override
    {
        if (m_pnDeleted)
            ++*m_pnDeleted;
    }

    int Enter() override
    {
        Note("Enter");
        if (!m_strOnEnter.empty())
            m_strNextScene = m_strOnEnter.c_str();
        return 1;
    }
    int Leave() override
    {
        Note("Leave");
        return 1;
    }
    int Update(float fElapsedTime, int) override
    {
        std::ostringstream out;
        out << "Update " << fElapsedTime << " t=" << m_fSceneTime;
        Note(out.str());
        if (!m_strOnUpdate.empty())
        {
            m_strNextScene = m_strOnUpdate.c_str();
            m_strOnUpdate.clear();
        }
        return m_nUpdateResult;
    }
    int Render() override
    {
        Note("Render");
        return m_nRenderResult;
    }
    void PostRender() override { Note("PostRender"); }

    // The next scene asked for in every Enter, and in the next Update only.
    std::string m_strOnEnter;
    std::string m_strOnUpdate;
    int m_nUpdateResult;
    int m_nRenderResult;

private:
    void Note(const std::string& strWhat) { m_pTrace->push_back(m_strName.GetBuffer() + std::string(".") + strWhat); }

    std::vector<std::string>* m_pTrace;
    int* m_pnDeleted;
};

using testlog::CountOccurrences;
using testlog::ReadWholeLog;
