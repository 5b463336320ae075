// Proves that save files cross between Ringfire and .NET's BinaryFormatter in both directions.
//   interop.exe write DIR   writes records with BinaryFormatter: DIR/<case>.game plus DIR/<case>.expect
//   interop.exe read DIR    reads every DIR/<case>.game written by Ringfire and compares it with DIR/<case>.expect
// An .expect file lists the record one field a line, in the same form on both sides.
using System;
using System.Collections.Generic;
using System.IO;
using System.Numerics;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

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

// Ringfire names its root class "PlayerData" in library "Ringfire"; only that name is bound to ours.
sealed class RootBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "PlayerData") return typeof(PlayerData);
        return Type.GetType(typeName + ", " + assemblyName, true);
    }
}

static class Interop {
    static readonly FieldInfo ItemsField = typeof(List<int>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance);
    static readonly FieldInfo VersionField = typeof(List<int>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);

    static string ListText(List<int> list) {
        if (list == null) return "null";
        var items = (int[])ItemsField.GetValue(list);
        var parts = new string[items.Length];
        for (int i = 0; i < items.Length; i++) parts[i] = items[i].ToString();
        return "size=" + list.Count + " version=" + (int)VersionField.GetValue(list) + " items=" + string.Join(",", parts);
    }

    static string Flag(bool b) { return b ? "true" : "false"; }

    public static string Describe(PlayerData d) {
        var s = new StringBuilder();
        s.Append("money=").Append(d.money.ToString()).Append('\n');
        s.Append("basicHealth=").Append(d.basicHealth.ToString()).Append('\n');
        s.Append("basicBossHealth=").Append(d.basicBossHealth.ToString()).Append('\n');
        s.Append("powerLevels=").Append(ListText(d.powerLevels)).Append('\n');
        s.Append("speedLevels=").Append(ListText(d.speedLevels)).Append('\n');
        s.Append("incomeLevels=").Append(ListText(d.incomeLevels)).Append('\n');
        s.Append("level=").Append(d.level).Append('\n');
        s.Append("spawnQuantity=").Append(d.spawnQuantity).Append('\n');
        s.Append("noAds=").Append(Flag(d.noAds)).Append('\n');
        s.Append("audioOn=").Append(Flag(d.audioOn)).Append('\n');
        s.Append("levelComplete=").Append(Flag(d.levelComplete)).Append('\n');
        return s.ToString();
    }

    static List<int> Appended(params int[] values) {
        var list = new List<int>();
        foreach (int v in values) list.Add(v);
        return list;
    }

    static Dictionary<string, PlayerData> Cases() {
        var cases = new Dictionary<string, PlayerData>();
        cases["new_record"] = new PlayerData();

        var guns = new PlayerData();
        guns.money = BigInteger.Parse("123456789012");
        guns.basicHealth = 65409;
        guns.basicBossHealth = 43606;
        guns.powerLevels = Appended(5, 3, 1, 1, 2);
        guns.speedLevels = Appended(4, 2, 1, 1, 1);
        guns.incomeLevels = Appended(7, 1, 1, 2, 1);
        guns.level = 21;
        guns.spawnQuantity = 7;
        guns.levelComplete = true;
        cases["several_guns"] = guns;

        var rich = new PlayerData();
        rich.money = BigInteger.Parse("1234567890123456789012345678901234567890123456789012345678901234567890");
        rich.basicHealth = BigInteger.Parse("-2147483648");
        rich.basicBossHealth = BigInteger.Pow(2, 32);
        rich.level = int.MinValue;
        rich.spawnQuantity = int.MaxValue;
        rich.noAds = true;
        rich.audioOn = false;
        cases["boundaries"] = rich;

        var edges = new PlayerData();
        edges.money = BigInteger.Parse("-5");
        edges.basicHealth = 2147483647;
        edges.basicBossHealth = BigInteger.Parse("-4294967296");
        edges.powerLevels = null;
        edges.speedLevels = null;
        edges.incomeLevels = null;
        edges.level = 0;
        edges.spawnQuantity = 0;
        cases["null_lists"] = edges;

        var capacity = new PlayerData();
        capacity.money = 5000000000;
        capacity.powerLevels = new List<int>(16);
        capacity.powerLevels.Add(1);
        capacity.powerLevels.Add(2);
        capacity.powerLevels.Add(3);
        capacity.powerLevels[1] = 9;
        capacity.powerLevels.RemoveAt(0);
        capacity.speedLevels = Appended(1, 1);
        capacity.incomeLevels = Appended(1, 1);
        capacity.incomeLevels[0] = 2;
        cases["capacity_16"] = capacity;
        return cases;
    }

    static int Write(string dir) {
        Directory.CreateDirectory(dir);
        foreach (var entry in Cases()) {
            using (var stream = File.Create(Path.Combine(dir, entry.Key + ".game"))) {
                new BinaryFormatter().Serialize(stream, entry.Value);
            }
            File.WriteAllText(Path.Combine(dir, entry.Key + ".expect"), Describe(entry.Value));
        }
        return 0;
    }

    static int Read(string dir) {
        int failures = 0, checkedFiles = 0;
        foreach (string path in Directory.GetFiles(dir, "*.game")) {
            string expected = File.ReadAllText(Path.ChangeExtension(path, ".expect"));
            PlayerData read;
            using (var stream = File.OpenRead(path)) {
                var formatter = new BinaryFormatter();
                formatter.Binder = new RootBinder();
                read = (PlayerData)formatter.Deserialize(stream);
            }
            string actual = Describe(read);
            checkedFiles++;
            if (actual == expected) continue;
            failures++;
            Console.Error.WriteLine("mismatch in " + path + ":\n--- expected\n" + expected + "--- read by .NET\n" + actual);
        }
        if (checkedFiles == 0) {
            Console.Error.WriteLine("no .game files in " + dir);
            return 1;
        }
        Console.WriteLine(".NET read " + checkedFiles + " files, " + failures + " mismatched");
        return failures == 0 ? 0 : 1;
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "read") return Read(args[1]);
        Console.Error.WriteLine("usage: interop.exe write|read DIR");
        return 2;
    }
}
