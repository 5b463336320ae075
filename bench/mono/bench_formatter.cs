// Times .NET's BinaryFormatter serialising one progress record (10 guns, 40-digit money) into memory.
// usage: bench_formatter.exe ITERATIONS   prints "<nanoseconds per serialisation> <stream bytes>"
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Numerics;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerData {
    public BigInteger money = 100;
    public BigInteger basicHealth = 20;
    public BigInteger basicBossHealth = 0;
    public List<int> powerLevels = new List<int>();
    public List<int> speedLevels = new List<int>();
    public List<int> incomeLevels = new List<int>();
    public int level = 1;
    public int spawnQuantity = 1;
    public bool noAds = false;
    public bool audioOn = true;
    public bool levelComplete = false;
}

static class Bench {
    static int Main(string[] args) {
        int iterations = args.Length > 0 ? int.Parse(args[0]) : 20000;
        var record = new PlayerData();
        record.money = BigInteger.Parse("1234567890123456789012345678901234567890");
        record.basicHealth = BigInteger.Parse("98765432109876543210");
        record.basicBossHealth = BigInteger.Parse("148148148164814814815");
        for (int i = 0; i < 10; i++) {
            record.powerLevels.Add(10 + i);
            record.speedLevels.Add(5 + i);
            record.incomeLevels.Add(7 + i);
        }
        record.level = 137;
        record.spawnQuantity = 4;
        var formatter = new BinaryFormatter();
        var stream = new MemoryStream();
        for (int i = 0; i < iterations / 10 + 100; i++) {  // warm-up: let the JIT compile the paths
            stream.SetLength(0);
            formatter.Serialize(stream, record);
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) {
            stream.SetLength(0);
            formatter.Serialize(stream, record);
        }
        clock.Stop();
        double ns = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
        Console.WriteLine(ns.ToString("F1", System.Globalization.CultureInfo.InvariantCulture) + " " + stream.Length);
        return 0;
    }
}
