// The figures of a benchmark that times our code against its floor: both run
// in turn, round after round, so that the machine's other load falls on both
// alike. Each round's ratio counts; the least and the median are printed
// with the times.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

class BenchPairs
{
public:
    // Seconds taken by work, or a negative figure when it failed.
    template <typename Work>
    static double Time(Work work)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Add(double ours, double floor)
    {
        m_ours.push_back(ours);
        m_floor.push_back(floor);
        m_ratios.push_back(floor > 0 ? ours / floor : -1);
    }

    bool Failed() const
    {
        return std::any_of(m_ratios.begin(), m_ratios.end(), [](double r) { return r < 0; }) ||
               std::any_of(m_ours.begin(), m_ours.end(), [](double t) { return t < 0; });
    }

    // One line: "what: ours min/median, floor min/median, ratio min/median".
    void Print(const char* what, const char* floorName, const char* unit = "s") const
    {
        if (Failed()) {
            std::printf("%-40s failed\n", what);
            return;
        }
        if (m_ours.empty()) {
            std::printf("%-40s no rounds\n", what);
            return;
        }
        std::printf("%-36s ours %8.3f /%8.3f %-3s  %-20s %8.3f /%8.3f %-3s  ratio %6.2f /%6.2f (min / median)\n", what,
                    Min(m_ours), Median(m_ours), unit, floorName, Min(m_floor), Median(m_floor), unit, Min(m_ratios),
                    Median(m_ratios));
    }

private:
    static double Min(std::vector<double> values) { return *std::min_element(values.begin(), values.end()); }
    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::vector<double> m_ours, m_floor, m_ratios;
};
