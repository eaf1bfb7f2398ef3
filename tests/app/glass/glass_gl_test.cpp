// The blur in a real OpenGL 3.3 context: each case runs in a forked child
// with its own GLFW window on a private Xvfb, so that Mesa stays out of the
// test process, and reports what it measured through a pipe.

// libepoxy first: it refuses to follow another GL header.
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/appearance/surface_style.hpp"
#include "app/glass/glass_paint.hpp"
#include "app/glass/glass_shape.hpp"
#include "platform/glfw.hpp"
#include "platform/process_support.hpp"

namespace {

using Report = std::map<std::string, double>;

// With a frame scale of 1 the window size is also the framebuffer and screen size handed to the
// glass painter.
constexpr int window_width = 400;
constexpr int window_height = 300;
// The glass panel, in points (= pixels here).
const ImRect panel(100.0f, 80.0f, 300.0f, 220.0f);

// Child side ---------------------------------------------------------------

struct ChildWindow {
    // Null until glfwCreateWindow succeeds; the destructor checks it, so an open that stopped part
    // way still cleans up.
    GLFWwindow* window = nullptr;
    // ImGui's renderer and context go before the window they draw into, and GLFW is terminated
    // last; ImGui exists only for 3.3 contexts, hence the context check.
    ~ChildWindow() {
        if (ImGui::GetCurrentContext()) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui::DestroyContext();
        }
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

// A window with an OpenGL major.minor core context, and ImGui's renderer when
// the context can run it.
bool open_window(ChildWindow& child, const std::string& display, int major, int minor) {
    // These variables are set only in the forked child: DISPLAY picks the private Xvfb and
    // LIBGL_ALWAYS_SOFTWARE keeps Mesa on its software rasteriser.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // For an older version, e.g. 3.2 (32 < 33), Mesa is told to report 3.2 so the window really
    // gets the older context.
    if (major * 10 + minor < 33) setenv("MESA_GL_VERSION_OVERRIDE", "3.2", 1);
    if (!glfwInit()) return false;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    child.window = glfwCreateWindow(window_width, window_height, "Inkvale glass test", nullptr, nullptr);
    if (!child.window) return false;
    glfwMakeContextCurrent(child.window);
    // Below 3.3 no ImGui renderer is set up, as it is initialised for GLSL 330; the older-context
    // test calls the paint callback directly instead.
    if (major * 10 + minor < 33) return true;
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // The result becomes report["window"], so a renderer that fails to start counts as no window
    // and the body is skipped.
    return ImGui_ImplOpenGL3_Init("#version 330 core");
}

// One frame: black with white vertical stripes 4 pixels wide, then the glass
// panels; the pixels read back before the swap, top row first.
std::vector<unsigned char> draw_frame(const app::glass::GlassRendererHandle& renderer, int panels, float strength) {
    // Display size, scale and time are set by hand because only the OpenGL renderer backend is set
    // up, with no platform backend to supply them.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(window_width), static_cast<float>(window_height)};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    io.DeltaTime = 1.0f / 60.0f;
    // Draw commands point into this arena, so it must live until RenderDrawData has run.
    app::glass::GlassArena arena;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Stripes are 4 pixels white then 4 black, so any region of whole 8-pixel periods averages
    // 127.5 and has a high variance unless blurred.
    for (int x = 0; x < window_width; x += 8) {
        list.AddRectFilled({static_cast<float>(x), 0.0f},
                           {static_cast<float>(x + 4), static_cast<float>(window_height)}, IM_COL32_WHITE);
    }
    for (int i = 0; i < panels; ++i) {
        const auto shapes =
            app::glass::glass_panel_shape(renderer, panel, 12.0f, app::appearance::glass_tint(), strength);
        app::glass::add_glass_shapes(list, *shapes, arena);
    }
    ImGui::Render();
    glViewport(0, 0, window_width, window_height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    std::vector<unsigned char> pixels(static_cast<std::size_t>(window_width * window_height * 4));
    // Packing alignment 1 makes each row exactly 1600 bytes, matching the indexing in measure.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, window_width, window_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // glReadPixels returns the bottom row first; row y is copied from window_height - 1 - y so the
    // result is top-first like ImGui coordinates.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(window_width) * 4;
    for (int y = 0; y < window_height; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(window_height - 1 - y)),
                    row, flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // The read happens before the swap because the back buffer's contents are undefined after it.
    glfwSwapBuffers(glfwGetCurrentContext());
    return flipped;
}

// Mean and variance of one channel over a rectangle of the frame.
void measure(Report& report, const std::string& name, const std::vector<unsigned char>& pixels, int channel, int left,
             int top, int right, int bottom) {
    // Variance is the mean of squares minus the squared mean: an even mix of 0 and 255 gives
    // 127.5² ≈ 16256, a flat region 0.
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Pixels are RGBA, 4 bytes each, row-major from the top row.
            const double value = pixels[static_cast<std::size_t>((y * window_width + x) * 4 + channel)];
            sum += value;
            squares += value * value;
            ++count;
        }
    }
    const double mean = sum / count;
    report[name + "_mean"] = mean;
    report[name + "_variance"] = squares / count - mean * mean;
}

// The inside of the panel away from its hairline and corners, and a band of
// plain stripes to its left.
void measure_panel(Report& report, const std::vector<unsigned char>& pixels) {
    const char* channels[] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        // Inside is x 116..284, y 96..204, at least 16 pixels into the panel so the hairline and
        // 12-point corners stay out; outside is x 8..88, 80 columns of plain stripes, exactly ten
        // periods.
        measure(report, std::string("inside_") + channels[c], pixels, c, 116, 96, 284, 204);
        measure(report, std::string("outside_") + channels[c], pixels, c, 8, 40, 88, 260);
    }
}

// Runs `body` with stderr going to a file; returns the text written.
std::string capture_stderr(const std::function<void()>& body) {
    // mkstemp replaces the XXXXXX and opens the file; descriptor 2 is saved, pointed at the file
    // for body, then restored.
    char path[] = "/tmp/inkvale-glass-stderr-XXXXXX";
    const int file = mkstemp(path);
    // Flushing before each switch keeps buffered output on the side it was written to.
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file, 2);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    // The duplicated descriptor shares the file offset advanced by writes through fd 2, so it is
    // rewound before reading back.
    lseek(file, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got = 0; (got = read(file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(file);
    // Unlinked after reading, so no temporary file stays behind.
    unlink(path);
    return text;
}

// A report holds only doubles, so the text becomes numbers: the line count, whether it starts with
// the prefix plus at least two more characters, and whether it ends with a newline.
void report_stderr(Report& report, const std::string& text, const std::string& prefix) {
    int lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    report["stderr_lines"] = lines;
    // rfind(prefix, 0) searches only position 0, so this is a starts-with test; an empty prefix
    // always matches.
    report["stderr_starts_with_prefix"] = text.rfind(prefix, 0) == 0 && text.size() > prefix.size() + 1;
    report["stderr_ends_with_line_end"] = !text.empty() && text.back() == '\n';
}

// Encodes the renderer's variant as 0 not built, 1 ready and 2 for any other state; the tests
// expect 2 after a failure, on an older context and after release.
double state_name(const app::glass::GlassRenderer& renderer) {
    if (std::holds_alternative<app::glass::GlassNotBuilt>(renderer.state)) return 0;
    if (std::holds_alternative<app::glass::GlassReady>(renderer.state)) return 1;
    return 2;
}

// The OpenGL state a callback might disturb, as numbers.
std::vector<GLint> gl_state() {
    // The lambda reads into a four-slot buffer but keeps only count values, as GL_VIEWPORT and
    // GL_SCISSOR_BOX return four and the rest one.
    std::vector<GLint> state;
    const auto integers = [&](GLenum name, int count) {
        std::array<GLint, 4> values{};
        glGetIntegerv(name, values.data());
        state.insert(state.end(), values.begin(), values.begin() + count);
    };
    // Read first so state[0] holds the active unit to restore at the end.
    integers(GL_ACTIVE_TEXTURE, 1);
    integers(GL_VIEWPORT, 4);
    integers(GL_SCISSOR_BOX, 4);
    integers(GL_READ_FRAMEBUFFER_BINDING, 1);
    integers(GL_DRAW_FRAMEBUFFER_BINDING, 1);
    integers(GL_CURRENT_PROGRAM, 1);
    integers(GL_VERTEX_ARRAY_BINDING, 1);
    integers(GL_PIXEL_UNPACK_BUFFER_BINDING, 1);
    integers(GL_ARRAY_BUFFER_BINDING, 1);
    integers(GL_TEXTURE_BINDING_2D, 1);
    integers(GL_SAMPLER_BINDING, 1);
    integers(GL_BLEND_SRC_RGB, 1);
    integers(GL_BLEND_DST_RGB, 1);
    integers(GL_BLEND_SRC_ALPHA, 1);
    integers(GL_BLEND_DST_ALPHA, 1);
    integers(GL_BLEND_EQUATION_RGB, 1);
    integers(GL_BLEND_EQUATION_ALPHA, 1);
    state.push_back(glIsEnabled(GL_SCISSOR_TEST));
    state.push_back(glIsEnabled(GL_BLEND));
    // The caller binds on unit 0 but leaves unit 3 active, so unit 0's bindings are read
    // separately; switching units is itself a change, hence the restore from state[0].
    glActiveTexture(GL_TEXTURE0);
    integers(GL_TEXTURE_BINDING_2D, 1);
    integers(GL_SAMPLER_BINDING, 1);
    glActiveTexture(static_cast<GLenum>(state[0]));
    return state;
}

// Parent side --------------------------------------------------------------

class GlassGlTest : public ::testing::Test {
protected:
    // One Xvfb serves the whole suite when it is on PATH; otherwise display_ stays null and every
    // test skips in SetUp.
    static void SetUpTestSuite() {
        if (const auto xvfb = test_support::find_on_path("Xvfb")) display_ = new test_support::VirtualDisplay(*xvfb);
    }
    // Deleting a null display_ does nothing, so this also holds when Xvfb was missing.
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not report a display";
    }

    // Runs `body` in a child with an OpenGL major.minor core window; its
    // report, or none when the child failed.
    static std::optional<Report> in_child(int major, int minor, const std::function<void(Report&)>& body) {
        // The pipe carries the child's report as "name value" lines; the parent reads until end of
        // file.
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        const pid_t pid = fork();
        if (pid < 0) return std::nullopt;
        // In the child a driver crash becomes a failed status for the parent rather than ending
        // the test run.
        if (pid == 0) {
            close(fds[0]);
            Report report;
            {
                ChildWindow child;
                // Stored as 1 or 0; when opening fails the body is skipped but the report still
                // goes back so the parent can tell why.
                report["window"] = open_window(child, display_->name(), major, minor);
                if (report["window"] != 0.0) body(report);
            }
            std::ostringstream text;
            // 17 significant digits let every double survive the trip through text unchanged.
            text.precision(17);
            for (const auto& [name, value] : report) text << name << ' ' << value << '\n';
            const std::string written = text.str();
            const ssize_t ignored = write(fds[1], written.data(), written.size());
            static_cast<void>(ignored);
            _exit(0);  // _exit: no leak report for Mesa and GLFW
        }
        // The parent closes its copy of the write end, or read would never see end of file.
        close(fds[1]);
        test_support::Child child(pid);
        std::string text;
        char buffer[4096];
        for (ssize_t got = 0; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        // A signal, a non-zero exit code or no status from wait_exit within 120 seconds makes the
        // whole report count as failed.
        const auto status = child.wait_exit(std::chrono::seconds(120));
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
        // Pairs are parsed back into a map; parsing stops at the first pair that is not a name and
        // a number.
        Report report;
        std::istringstream lines(text);
        std::string name;
        double value = 0.0;
        while (lines >> name >> value) report[name] = value;
        return report;
    }

    // Owned by the suite; a forked child inherits its own copy and only reads the display name
    // from it.
    static test_support::VirtualDisplay* display_;
};

test_support::VirtualDisplay* GlassGlTest::display_ = nullptr;

// The tint (34, 39, 49) at 178 over the stripes' average grey.
double tinted(double tint, double backdrop) { return tint * 178.0 / 255.0 + backdrop * (1.0 - 178.0 / 255.0); }

// Two frames are drawn and only the second is measured, after the renderer has been built; the
// blurred inside must keep under 2% of the outside stripe variance in each channel.
TEST_F(GlassGlTest, APanelOverStripesBlursThemUnderTheTint) {
    const auto report = in_child(3, 3, [](Report& report) {
        const auto renderer = app::glass::make_glass_renderer();
        const std::string errors = capture_stderr([&] {
            draw_frame(renderer, 1, 0.65f);
            measure_panel(report, draw_frame(renderer, 1, 0.65f));
        });
        // With an empty prefix the start check always passes; only the line count is asserted.
        report_stderr(report, errors, "");
        report["state"] = state_name(*renderer);
    });
    ASSERT_TRUE(report) << "the child failed";
    ASSERT_EQ(report->at("window"), 1.0) << "no OpenGL 3.3 window";
    EXPECT_EQ(report->at("state"), 1.0) << "the renderer is ready";
    EXPECT_EQ(report->at("stderr_lines"), 0.0);
    EXPECT_GT(report->at("outside_red_variance"), 10000.0) << "the stripes show outside";
    for (const char* channel : {"red", "green", "blue"}) {
        EXPECT_LT(report->at(std::string("inside_") + channel + "_variance"),
                  0.02 * report->at(std::string("outside_") + channel + "_variance"))
            << channel;
    }
    const double grey = report->at("outside_red_mean");
    // At alpha 178 the inside is 178/255 of the tint plus 77/255 of the grey: for red with a grey
    // of 127.5, about 23.7 + 38.5 ≈ 62.2, within 4.
    EXPECT_NEAR(report->at("inside_red_mean"), tinted(34, grey), 4.0);
    EXPECT_NEAR(report->at("inside_green_mean"), tinted(39, grey), 4.0);
    EXPECT_NEAR(report->at("inside_blue_mean"), tinted(49, grey), 4.0);
}

// Every binding the blur could touch is set to something unusual, the callback runs twice, and the
// whole state snapshot is compared before and after.
TEST_F(GlassGlTest, TheCallbackLeavesTheOpenGlStateAsItFoundIt) {
    const auto report = in_child(3, 3, [](Report& report) {
        const auto renderer = app::glass::make_glass_renderer();
        // Something unusual everywhere the blur goes.
        GLuint texture = 0;
        GLuint sampler = 0;
        GLuint vertex_array = 0;
        GLuint buffer = 0;
        glGenTextures(1, &texture);
        glGenSamplers(1, &sampler);
        glGenVertexArrays(1, &vertex_array);
        glGenBuffers(1, &buffer);
        // Texture and sampler go on unit 0 and then unit 3 becomes active, so both the active unit
        // and unit 0's bindings must come back.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, sampler);
        glActiveTexture(GL_TEXTURE3);
        glBindVertexArray(vertex_array);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glViewport(3, 4, 50, 60);
        glScissor(7, 8, 90, 100);
        glEnable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        // RGB and alpha blend settings differ, so a restore that mixes them up shows in the
        // separate alpha values read by gl_state.
        glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        const std::vector<GLint> before = gl_state();
        for (int i = 0; i < 2; ++i) {  // building, then with everything built
            // The second argument holds, in PaintInfo's order, the surface, clip, pixels per point
            // and framebuffer size.
            app::glass::paint_glass_callback({renderer, 12.0f, 0.65f},
                                             {panel, {0, 0, 400, 300}, 1.0f, window_width, window_height});
        }
        report["state"] = state_name(*renderer);
        // 1 only when every value read matches the snapshot.
        report["state_kept"] = gl_state() == before;
        // glGetError returns one pending error flag; 0 means none.
        report["gl_error"] = glGetError();
        // After release the renderer reports 2, the same code as a failed build.
        app::glass::release_glass_renderer(*renderer);
        report["released"] = state_name(*renderer);
    });
    ASSERT_TRUE(report) << "the child failed";
    ASSERT_EQ(report->at("window"), 1.0);
    EXPECT_EQ(report->at("state"), 1.0);
    EXPECT_EQ(report->at("state_kept"), 1.0);
    EXPECT_EQ(report->at("gl_error"), 0.0);
    EXPECT_EQ(report->at("released"), 2.0);
}

// Six panel draws over three frames must give exactly one stderr line with the shader prefix, and
// the renderer stays unavailable.
TEST_F(GlassGlTest, AShaderThatDoesNotCompileIsReportedOnceAndTheTintStays) {
    const auto report = in_child(3, 3, [](Report& report) {
        // The default shaders with only the fragment source replaced by one that cannot compile.
        app::glass::GlassShaders broken = app::glass::default_glass_shaders();
        broken.fragment = "void main() { this is not a shader; }\n";
        const auto renderer = app::glass::make_glass_renderer(broken);
        std::vector<unsigned char> pixels;
        const std::string errors = capture_stderr([&] {
            for (int frame = 0; frame < 3; ++frame) pixels = draw_frame(renderer, 2, 0.65f);
        });
        report_stderr(report, errors, "Inkvale glass shader unavailable: ");
        measure_panel(report, draw_frame(renderer, 1, 0.65f));
        report["state"] = state_name(*renderer);
    });
    ASSERT_TRUE(report) << "the child failed";
    ASSERT_EQ(report->at("window"), 1.0);
    EXPECT_EQ(report->at("stderr_lines"), 1.0);
    EXPECT_EQ(report->at("stderr_starts_with_prefix"), 1.0);
    EXPECT_EQ(report->at("stderr_ends_with_line_end"), 1.0);
    EXPECT_EQ(report->at("state"), 2.0) << "unavailable for good";
    // No blur: the stripes show through the tint.
    EXPECT_GT(report->at("inside_red_variance"), 0.05 * report->at("outside_red_variance"));
    const double grey = report->at("outside_red_mean");
    EXPECT_NEAR(report->at("inside_red_mean"), tinted(34, grey), 4.0);
    EXPECT_NEAR(report->at("inside_blue_mean"), tinted(49, grey), 4.0);
}

// The failure comes at link time, so the program prefix is expected, and four panel draws still
// give one line.
TEST_F(GlassGlTest, AProgramThatDoesNotLinkIsReportedOnce) {
    const auto report = in_child(3, 3, [](Report& report) {
        app::glass::GlassShaders without_main = app::glass::default_glass_shaders();
        // Compiles on its own, but a program needs a main function.
        without_main.fragment = "out vec4 frag_color;\nvoid paint() { frag_color = vec4(1.0); }\n";
        const auto renderer = app::glass::make_glass_renderer(without_main);
        const std::string errors = capture_stderr([&] {
            for (int frame = 0; frame < 2; ++frame) draw_frame(renderer, 2, 1.0f);
        });
        report_stderr(report, errors, "Inkvale glass program unavailable: ");
        report["state"] = state_name(*renderer);
    });
    ASSERT_TRUE(report) << "the child failed";
    ASSERT_EQ(report->at("window"), 1.0);
    EXPECT_EQ(report->at("stderr_lines"), 1.0);
    EXPECT_EQ(report->at("stderr_starts_with_prefix"), 1.0);
    EXPECT_EQ(report->at("state"), 2.0);
}

// epoxy_gl_version returns major * 10 + minor, so a value other than 32 means the driver gave no
// 3.2 context and the test skips.
TEST_F(GlassGlTest, AnOlderContextTurnsTheEffectOffSilently) {
    const auto report = in_child(3, 2, [](Report& report) {
        report["version"] = epoxy_gl_version();
        const auto renderer = app::glass::make_glass_renderer();
        const std::string errors = capture_stderr([&] {
            // Called directly because no ImGui renderer exists below 3.3.
            app::glass::paint_glass_callback({renderer, 12.0f, 0.65f},
                                             {panel, {0, 0, 400, 300}, 1.0f, window_width, window_height});
        });
        report_stderr(report, errors, "");
        report["state"] = state_name(*renderer);
    });
    ASSERT_TRUE(report) << "the child failed";
    if (report->at("window") != 1.0 || report->at("version") != 32.0) {
        GTEST_SKIP() << "no OpenGL 3.2 context here";
    }
    // The effect turns off, state 2, without writing to stderr.
    EXPECT_EQ(report->at("state"), 2.0);
    EXPECT_EQ(report->at("stderr_lines"), 0.0);
}

}  // namespace
