#pragma once

// The console report of Google Benchmark that also keeps each run's time per
// iteration (the median when runs are repeated), so that a benchmark can
// print its own table of ratios after the runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TableReporter : public benchmark::ConsoleReporter
{
public:
    // Nanoseconds per iteration by run name (or by the name before the
    // options Google Benchmark adds, such as "/iterations:600"); 0 when the
    // run did not happen.
    double GetNs(const std::string& strName) const
    {
        const auto it = m_Times.find(strName);
        if (it != m_Times.end())
            return it->second;
        const auto near = m_Times.lower_bound(strName + "/");
        if (near != m_Times.end() && near->first.compare(0, strName.size() + 1, strName + "/") == 0)
            return near->second;
        return 0.0;
    }

    // A user counter of the run (its median when runs are repeated); 0 when absent.
    double GetCounter(const std::string& strName, const std::string& strCounter) const
    {
        for (const auto& it : m_Counters)
            if (it.first == strName || it.first.compare(0, strName.size() + 1, strName + "/") == 0)
            {
                const auto c = it.second.find(strCounter);
                return c == it.second.end() ? 0.0 : static_cast<double>(c->second);
            }
        return 0.0;
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& r : reports)
        {
            if (r.error_occurred)
                continue;
            const double ns = r.GetAdjustedRealTime() * Multiplier(r.time_unit);
            const std::string strName = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate)
            {
                if (r.aggregate_name == "median")
                {
                    m_Times[strName] = ns;
                    m_Counters[strName] = r.counters;
                    m_bMedian[strName] = 1;
                }
            }
            else if (!m_bMedian[strName])
            {
                m_Times[strName] = ns;
                m_Counters[strName] = r.counters;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

private:
    static double Multiplier(benchmark::TimeUnit unit)
    {
        switch (unit)
        {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1.0;
        }
    }

    std::map<std::string, double> m_Times;
    std::map<std::string, benchmark::UserCounters> m_Counters;
    std::map<std::string, int> m_bMedian;
};

// Takes Google Benchmark's options, runs the registered benchmarks into the
// reporter and shuts the library down; 1 for an option it does not know.
inline int RunBenchmarks(int* pArgc, char** argv, TableReporter* pReporter)
{
    benchmark::Initialize(pArgc, argv);
    if (benchmark::ReportUnrecognizedArguments(*pArgc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(pReporter);
    benchmark::Shutdown();
    return 0;
}
