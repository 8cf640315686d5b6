// The reverb engine: members and member functions of PlugProcessor.
//
// This file is included inside the body of class PlugProcessor (see
// plugprocessor.h) and holds nothing else; the engine has no class of its
// own. Configuration lives in engineconfig.cpp, the network in
// enginenetwork.cpp (with its vector kernels in enginekernels*.cpp) and the
// block loop in engineblock.cpp.
//
// Every member starts at zero, false or null.

// clang-format off
protected:
	//--- operations (host side calls these) ---------------------------------
	/** The start-up values that initialize gives the engine: smoothing time,
	    high-pass corners, no buffers. */
	void setEngineStartValues ();
	/** Sets up everything that depends only on the sample rate and allocates
	    the delay buffers. On allocation failure every buffer is released and
	    engineReady() answers false. restartEngine follows before processing. */
	void prepareEngine ();
	/** Brings the prepared engine to its start: every line and filter memory
	    cleared, every write position at 0, no rebuild or fade under way.
	    Allocates nothing; the smoothers start at the parameter values with
	    updateEngineParameters (true), which follows. */
	void restartEngine ();
	/** Frees every delay buffer. */
	void releaseBuffers ();
	/** True while the delay buffers exist (between a successful
	    prepareEngine and releaseBuffers). */
	bool engineReady () const { return predelayLine != nullptr; }
	/** Maps the normalized parameter values to engine targets, requests a
	    rebuild when a length-setting value changed, then configures. */
	void updateEngineParameters (bool activating);
	/** Block loop, 32-bit and 64-bit samples. */
	void processBlock (Sample32** inputs, Sample32** outputs, int32 numSamples);
	void processBlock (Sample64** inputs, Sample64** outputs, int32 numSamples);

	//--- internals -----------------------------------------------------------
	void configureEngine (bool forced);
	void getDelayTimes (double times[16]);
	/** The diffusers' delays, fixed for the sample rate. */
	void setDiffuserDelays ();
	/** The lengths of the comb and diffuser lines: what their longest
	    delay at this rate needs. */
	void sizeShortLines ();
	void allocateBuffers ();
	void clearBuffers ();
	void updateFrameCoefficients ();
	/** The six diffuser gains for the smoothed diffusion (they depend on
	    nothing else). */
	void updateDiffuserGains ();
	/** Steps the rebuild fade by one frame; true when the rebuild happens in
	    this frame. */
	bool advanceRebuildFade ();
	/** The rebuild itself: the new delay lengths, a cleared input history. */
	void rebuildDelays ();
	/** Sets longestRun from the delay lengths. */
	void limitRuns ();
	/** Places the kernels' line pointers at the write positions, and counts
	    the frames until any of those lines wraps around. */
	void placeLines ();
	/** Runs the network over frames first .. end - 1 of frameBuffers. */
	void runNetwork (int32 first, int32 end);
	/** Runs the network over `count` frames from `first` in one run. */
	void processRun (int32 first, int32 count);
	template <typename Sample>
	void processBlockOf (Sample** inputs, Sample** outputs, int32 numSamples);

	using DelayBuffer = std::unique_ptr<double[]>;

	//--- state ---------------------------------------------------------------
	double mixTarget = 0.0;
	double predelayMs = 0.0;
	double roomSize = 0.0;
	double rvbTimeMs = 0.0;
	double diffusionTarget = 0.0;
	double lpCutHz = 0.0;
	double levelTarget = 0.0;
	double mixCurrent = 0.0;
	double diffusionCurrent = 0.0;
	double levelCurrent = 0.0;
	int32 writeIndex = 0;
	int32 historyWriteIndex = 0;
	int32 bufferLength = 0;
	// The comb lines and the diffusers keep only as many frames as their
	// longest delay at this rate reads, whatever a rebuild sets; each set has
	// its own write position. The predelay line holds bufferLength samples
	// (written at writeIndex), the input history five times that.
	int32 combLineLength = 0;
	int32 combWriteIndex = 0;
	int32 diffuserLineLength = 0;
	int32 diffuserWriteIndex = 0;
	double dryGain = 0.0;
	double samplesPerMs = 0.0;
	double lastPredelayMs = 0.0;
	double lastRvbTimeMs = 0.0;
	double lastRoomSize = 0.0;
	DelayBuffer predelayLine;
	// Each diffuser stage keeps its input and output lines side by side, and
	// comb line k with its twin k + 8 (equal lengths): what the network reads
	// and writes together lies together (see enginekernels.h). The output
	// stages are left 0 and 1, right 0 and 1.
	DelayBuffer inputDiffuserStages[4];
	DelayBuffer combLinePairs[8];
	DelayBuffer inputHistory;
	DelayBuffer outputDiffuserStages[4];
	double inputDiffuserGains[4] = {};
	double combEndGains[16] = {};
	double outputDiffuserGains[2] = {};
	double combOutputWeights[16] = {};
	double inputDiffuserMs[4] = {};
	double outputDiffuserMs[4] = {};
	int32 predelaySamples = 0;
	int32 inputDiffuserLengths[4] = {};
	int32 combLengths[16] = {};
	int32 combSpans[16] = {};
	int32 outputDiffuserLengths[4] = {};
	double inputFilterGain = 0.0;
	double inputFilterPole = 0.0;
	double inputFilterPrevIn = 0.0;
	double inputFilterPrevOut = 0.0;
	double feedbackFilterGain = 0.0;
	double feedbackFilterPole = 0.0;
	double feedbackFilterPrevIn = 0.0;
	double feedbackFilterPrevOut = 0.0;
	double midHighpassHz = 0.0;
	double sideHighpassHz = 0.0;
	double midHighpassGain = 0.0;
	double midHighpassPole = 0.0;
	double midHighpassPrevIn = 0.0;
	double midHighpassPrevOut = 0.0;
	double sideHighpassGain = 0.0;
	double sideHighpassPole = 0.0;
	double sideHighpassPrevIn = 0.0;
	double sideHighpassPrevOut = 0.0;
	bool rebuildPending = false;
	bool fadeInActive = false;
	double fadeLevel = 0.0;
	double fadeGain = 0.0;
	double fadeInStep = 0.0;
	double fadeOutStep = 0.0;
	int32 holdCounter = 0;
	int32 holdSamples = 0;
	double smoothingTimeMs = 0.0;
	double smoothingCoeff = 0.0;
	double smoothingPole = 0.0;
	double levelSmoothState = 0.0;
	double mixSmoothState = 0.0;
	double diffusionSmoothState = 0.0;
	double combGains[16] = {};
	// The diffusion value the six diffuser gains were last computed for; the
	// gains depend on nothing else, so a settled diffusion needs no new ones.
	double diffuserGainsDiffusion = std::numeric_limits<double>::quiet_NaN ();
	// The kernel build that runs the network: the widest the CPU has,
	// chosen at activation.
	const EngineKernels* kernels = nullptr;
	// The most frames one run may hold: no delay that a run reads back may be
	// shorter, and the input history must not wrap onto a span's reads.
	int32 longestRun = 0;
	EngineFrames frameBuffers;
	// The frames of frameBuffers whose diffuser gains are the current ones,
	// one bit each: while the diffusion rests, they need no copying.
	uint64 currentGainSlots = 0;
	// The network's line pointers and comb gains, placed framesPlaced frames
	// ago; they hold for framesUntilWrap more frames (0: place them before
	// the next run, as after every configuration).
	NetworkLines placedLines = {};
	int32 framesPlaced = 0;
	int32 framesUntilWrap = 0;
// clang-format on
