#pragma once
// A stopwatch on the engine's monotonic clock whose reading can run faster or slower than real
// time. Tick adds the real time passed since the previous Tick, scaled by TimeMultiplier (clamped
// to at least 0), so a change of the multiplier affects only time that passes after it.
// A plain value; one thread at a time (the instance mesh engine's).
namespace GPUInstance {

class StopWatchTimer {
public:
    double TimeMultiplier = 1.0;

    void Start();
    void Stop();
    bool IsRunning() const { return mRunning; }
    // Both zero the scaled time and the multiplier's history and set the multiplier to 1; Restart
    // leaves the stopwatch running from 0, Reset stopped at 0.
    void Restart();
    void Reset();
    // The scaled elapsed milliseconds.
    double Tick();

private:
    // The unscaled milliseconds the stopwatch has run.
    double ElapsedMilliseconds() const;
    void ClearScaledTime();

    bool mRunning = false;
    double mStartedAt = 0;        // clock seconds when it last started
    double mBankedSeconds = 0;    // time run before the last start
    double _modified_time = 0;    // milliseconds, scaled
    double _previous_true_elapsed = 0;  // milliseconds, unscaled, at the previous Tick
};

}  // namespace GPUInstance
