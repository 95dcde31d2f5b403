package com.tumbleford.hosttest;

import java.lang.ref.WeakReference;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the stand-in host classes share: every call in order, the answers the test
 * scripts, and the faults it asks for (a method that throws or returns null).
 */
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final Set<String> returningNull = new HashSet<>();
    // Strings that crossed the boundary; if native code leaks its local references
    // they stay reachable and survive a collection.
    private static final ArrayDeque<WeakReference<String>> crossed = new ArrayDeque<>();
    private static final int crossedKept = 1000;

    private HostRecorder() {}

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
        returningNull.clear();
        crossed.clear();
    }

    public static synchronized void setAnswer(String method, String text) { answers.put(method, text); }
    public static synchronized void setThrows(String method) { throwing.add(method); }
    public static synchronized void setReturnsNull(String method) { returningNull.add(method); }

    public static synchronized String[] calls() { return calls.toArray(new String[0]); }
    public static synchronized int callCount() { return calls.size(); }

    /** Collects garbage and counts the crossed strings still alive. */
    public static int crossedStringsStillAlive() {
        for (int round = 0; round < 3; ++round) {
            System.gc();
            try {
                Thread.sleep(20);
            } catch (InterruptedException ignored) {
                Thread.currentThread().interrupt();
            }
        }
        synchronized (HostRecorder.class) {
            int alive = 0;
            for (WeakReference<String> reference : crossed) {
                if (reference.get() != null) ++alive;
            }
            return alive;
        }
    }

    public static synchronized void record(String method, Object... arguments) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int index = 0; index < arguments.length; ++index) {
            if (index > 0) text.append(", ");
            Object argument = arguments[index];
            if (argument instanceof String) {
                text.append('"').append(argument).append('"');
                track((String) argument);
            } else {
                text.append(argument);
            }
        }
        calls.add(text.append(')').toString());
        if (throwing.contains(method)) throw new IllegalStateException(method + " fails on purpose");
    }

    public static synchronized String answer(String method) {
        if (returningNull.contains(method)) return null;
        // A new object each time, so each answer can be watched on its own.
        String text = new String(answers.getOrDefault(method, ""));
        track(text);
        return text;
    }

    public static synchronized boolean flag(String method) { return "true".equals(answers.get(method)); }

    private static void track(String text) {
        if (crossed.size() == crossedKept) crossed.removeFirst();
        crossed.addLast(new WeakReference<>(text));
    }
}
