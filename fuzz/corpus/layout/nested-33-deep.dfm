object O0: TO
object O1: TO
object O2: TO
object O3: TO
object O4: TO
object O5: TO
object O6: TO
object O7: TO
object O8: TO
object O9: TO
object O10: TO
object O11: TO
object O12: TO
object O13: TO
object O14: TO
object O15: TO
object O16: TO
object O17: TO
object O18: TO
object O19: TO
object O20: TO
object O21: TO
object O22: TO
object O23: TO
object O24: TO
object O25: TO
object O26: TO
object O27: TO
object O28: TO
object O29: TO
object O30: TO
object O31: TO
object O32: TO
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
