/*
 * Checks the CAF files and the timing of audio recorders, using a synthetic recorder on a virtual
 * clock. Audio arrives either through feed(), as raw bytes, or from a signal function that
 * supplies samples as the clock advances; both end up in the file at `path`, which the tests read
 * back byte by byte. Other tests cover deleting while recording, settings and paths that are
 * refused, and the factory that decides which recorder create() returns.
 */
#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/CafFileWriter.h"
#include "Platform/Media/SyntheticAudioRecorder.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <bit>

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 be32(const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); }
qint64 be64(const QByteArray& bytes, int offset) { return qFromBigEndian<qint64>(bytes.constData() + offset); }

// Interleaved little-endian stereo frames counting up, so every byte's place is checked.
QByteArray rampPcm(int frames) {
  QByteArray pcm(frames * 4, Qt::Uninitialized);
  // The step of 7 makes neighbouring samples differ, so a swapped channel or a lost byte shows. In
  // 3000 frames the last value, 5999 * 7 - 3000 = 38993, wraps to -26543 as a qint16.
  for (int i = 0; i < frames * 2; ++i) qToLittleEndian<qint16>(qint16(i * 7 - 3000), pcm.data() + 2 * i);
  return pcm;
}

struct RecordingFile : testing::Test {
  QTemporaryDir dir;
  // Initialised from `dir`, so it must stay declared after it.
  QString path = dir.filePath(QStringLiteral("play.caf"));
  ScopedVirtualScheduler clock;
};

TEST_F(RecordingFile, HeaderDescribesTheVoiceFormatAndAudioStartsAt4096) {
  SyntheticAudioRecorder recorder(path, AudioRecorderSettings());
  ASSERT_TRUE(recorder.record()) << recorder.lastError().toStdString();
  const QByteArray pcm = rampPcm(3000);
  recorder.feed(pcm);
  // Reads the file while the recorder is still open, so the header has to be on disk by now, with
  // eight 0xff bytes in place of the size.
  EXPECT_EQ(be64(readAll(path), 4084), -1) << "the data size is unknown while recording";
  recorder.stop();

  const QByteArray file = readAll(path);
  ASSERT_EQ(file.size(), 4096 + pcm.size());
  struct Field {
    int offset;
    const char* name;
    qint64 value;
  };
  // The offsets chain together: the padding starts at 64 and its 4016 bytes end at 4080, where the
  // data chunk begins. Its size counts the 4 bytes of the edit count as well as the audio, 4 +
  // 12000 = 12004 here.
  const Field fields[] = {
      {0, "file type 'caff'", 0x63616666},
      {8, "chunk 'desc'", 0x64657363},
      {12, "desc size", 32},
      {28, "format 'lpcm'", 0x6c70636d},
      {32, "flags: little-endian integers", 2},
      {36, "bytes per packet", 4},
      {40, "frames per packet", 1},
      {44, "channels", 2},
      {48, "bits per channel", 16},
      {52, "chunk 'free'", 0x66726565},
      {56, "free size", 4016},
      {4080, "chunk 'data'", 0x64617461},
      {4084, "data size: edit count and audio", 4 + pcm.size()},
      {4092, "edit count", 0},
  };
  EXPECT_EQ(qFromBigEndian<quint32>(file.constData() + 4), 0x00010000u) << "version 1, flags 0";
  for (const Field& f : fields) {
    // Chunk sizes take 8 bytes and the other listed fields 4, so these three offsets need the
    // wider read.
    const qint64 actual = (f.offset == 12 || f.offset == 56 || f.offset == 4084) ? be64(file, f.offset) : be32(file, f.offset);
    EXPECT_EQ(actual, f.value) << f.name << " at " << f.offset;
  }
  EXPECT_EQ(std::bit_cast<double>(qFromBigEndian<quint64>(file.constData() + 20)), 11025.0);
  EXPECT_EQ(file.mid(64, 4080 - 64), QByteArray(4080 - 64, '\0')) << "padding";
  EXPECT_EQ(file.mid(4096), pcm);
  // Apart from the size, the finished header is the one header() builds: putting the eight 0xff
  // bytes back must give the same 4096 bytes.
  EXPECT_EQ(CafFileWriter::header(AudioRecorderSettings()), file.left(4096).replace(4084, 8, QByteArray(8, '\xff')));
}

TEST_F(RecordingFile, FramesSplitAcrossDeliveriesAreJoinedAndOnlyRecordingTimeIsKept) {
  SyntheticAudioRecorder recorder(path, AudioRecorderSettings());
  const QByteArray pcm = rampPcm(5);
  recorder.feed(pcm.left(4));  // before record(): not recorded
  ASSERT_TRUE(recorder.record());
  recorder.feed(pcm.left(3));
  EXPECT_EQ(recorder.framesRecorded(), 0);
  // A frame is 4 bytes. The 3 bytes held over and these 14 make 17, that is 4 whole frames and 1
  // byte kept for the next delivery, which brings the missing 3.
  recorder.feed(pcm.mid(3, 14));
  EXPECT_EQ(recorder.framesRecorded(), 4);
  recorder.feed(pcm.mid(17));
  EXPECT_DOUBLE_EQ(recorder.currentTime(), 5.0 / 11025);
  recorder.stop();
  recorder.feed(pcm);  // after stop(): not recorded
  EXPECT_EQ(readAll(path).mid(4096), pcm);
  EXPECT_EQ(recorder.currentTime(), 0) << "a stopped recorder reports 0 seconds";
}

TEST_F(RecordingFile, TimeComesFromTheSchedulerClockThroughTheFramesRecorded) {
  SyntheticAudioRecorder recorder(path, AudioRecorderSettings(), [](qint64 frame, int channel) {
    return qint16(channel == 0 ? (frame % 2 ? 16384 : -16384) : 0);
  });
  recorder.setMeteringEnabled(true);
  ASSERT_TRUE(recorder.prepareToRecord());
  ASSERT_TRUE(recorder.prepareToRecord()) << "preparing twice is fine";
  clock.advance(5000);  // time before record() does not count
  ASSERT_TRUE(recorder.record());
  struct Step {
    qint64 advanceMs;
    qint64 frames;
  };
  qint64 total = 0;
  // Frames follow the total time rounded down: 1010 ms at 11025 Hz is 11135.25, so 11135. Rounding
  // each advance by itself would lose a frame by the end, 11025 + 110 + 76954 + 573410 = 661499
  // instead of 661500.
  for (const Step& s : {Step{0, 0}, Step{1000, 11025}, Step{10, 11135}, Step{6980, 88089}, Step{52010, 661500}}) {
    clock.advance(s.advanceMs);
    total += s.advanceMs;
    EXPECT_DOUBLE_EQ(recorder.currentTime(), double(s.frames) / 11025) << total << " ms";
  }
  recorder.updateMeters();
  EXPECT_NEAR(recorder.averagePowerForChannel(0), -6.02, 0.01);
  EXPECT_FLOAT_EQ(recorder.averagePowerForChannel(1), AudioRecorder::kMeterFloorDb);
  recorder.setMeteringEnabled(false);
  EXPECT_FLOAT_EQ(recorder.averagePowerForChannel(0), AudioRecorder::kMeterFloorDb) << "metering off";
  clock.advance(100);
  recorder.stop();
  // The last 100 ms were never asked for by currentTime(), so stop() has to fetch them: 60100 ms
  // give 662602.5 frames, rounded down.
  EXPECT_EQ(QFile(path).size(), 4096 + 662602 * 4) << "frames due when stopped are written";
}

TEST_F(RecordingFile, ADeletedRecordingStaysDeletedWhenStoppedAndANewOneStartsAfresh) {
  SyntheticAudioRecorder recorder(path, AudioRecorderSettings(), [](qint64, int) { return qint16(1000); });
  ASSERT_TRUE(recorder.record());
  clock.advance(10000);
  EXPECT_TRUE(recorder.deleteRecording());
  EXPECT_FALSE(QFile::exists(path));
  // Time goes on after the deletion, so frames fall due with no file to hold them; neither they
  // nor stop() may create it again.
  clock.advance(500);
  recorder.stop();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(recorder.deleteRecording()) << "nothing left to delete";

  ASSERT_TRUE(recorder.record());
  clock.advance(1000);
  recorder.stop();
  EXPECT_EQ(QFile(path).size(), 4096 + 11025 * 4) << "only the second recording";
}

TEST_F(RecordingFile, RecorderRefusesWhatItCannotWrite) {
  struct Case {
    const char* name;
    QString path;
    AudioRecorderSettings settings;
  };
  AudioRecorderSettings floating;
  floating.floatingPoint = true;
  AudioRecorderSettings eightBit;
  eightBit.bitDepth = 8;
  AudioRecorderSettings aac;
  aac.formatId = QStringLiteral("aac ");
  const Case cases[] = {
      {"missing folder", dir.filePath(QStringLiteral("no/such/folder/play.caf")), AudioRecorderSettings()},
      {"floating point", path, floating},
      {"8-bit", path, eightBit},
      {"not linear PCM", path, aac},
  };
  for (const Case& c : cases) {
    SyntheticAudioRecorder recorder(c.path, c.settings, [](qint64, int) { return qint16(1000); });
    recorder.setMeteringEnabled(true);
    EXPECT_FALSE(recorder.record()) << c.name;
    EXPECT_FALSE(recorder.lastError().isEmpty()) << c.name;
    // A recorder that had started in spite of the refusal would have 22050 frames by now and a
    // meter reading above the floor.
    clock.advance(2000);
    EXPECT_EQ(recorder.currentTime(), 0) << c.name;
    recorder.updateMeters();
    EXPECT_FLOAT_EQ(recorder.averagePowerForChannel(0), AudioRecorder::kMeterFloorDb) << c.name;
    EXPECT_FALSE(QFile::exists(c.path)) << c.name;
  }
  QString error;
  // With no factory installed, create() reports refused settings by returning null and filling
  // `error`.
  EXPECT_EQ(AudioRecorder::create(path, floating, &error), nullptr);
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(RecordingFile, AnInstalledFactoryMakesTheRecorders) {
  SyntheticAudioRecorder* made = nullptr;
  {
    // The factory also stores each recorder it makes in `made`, which lets the test compare it
    // with what create() returned.
    ScopedAudioRecorderFactory factory(SyntheticAudioRecorder::factory([](qint64, int) { return qint16(0); }, &made));
    auto recorder = AudioRecorder::create(path, AudioRecorderSettings());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(made, recorder.get());
    EXPECT_EQ(recorder->path(), path);
  }
  // The recorder it pointed to was destroyed at the end of the block.
  made = nullptr;
  auto device = AudioRecorder::create(path, AudioRecorderSettings());
  EXPECT_NE(dynamic_cast<PcmFileRecorder*>(device.get()), nullptr);
  EXPECT_EQ(dynamic_cast<SyntheticAudioRecorder*>(device.get()), nullptr) << "the factory is gone with its scope";
}

}  // namespace
