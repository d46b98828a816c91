PROCEDURE Lab_Save_Urinalysis(
    :RequestNum, :Submitted, :LRATime, :AccessionNum, :Color, :Transparency, :pH, :SpecificGravity, :Leukocyte,
    :Nitrite, :Urobilinogen, :Glucose, :Protein, :Blood, :Ketone, :Bilirubin, :Casts, :RBC, :EpithelialCells,
    :Amorphous, :Crystals, :Bacteria, :MucusThreads, :YeastCells, :PusCells, :Remarks, :Method, :Finished, :RBCCount,
    :PusCount, :EpithelialCount, :RenalCount, :MucusCount, :BacteriaCount, :OtherCount, :WBCCount, :CastCount, :Count9,
    :Count10, :Unused1, :WBCRangeUL, :RBCRangeUL, :EpithelialRangeUL, :CastRangeUL, :BacteriaRangeUL, :WBCRange,
    :RBCRange, :EpithelialRange, :CastRange, :BacteriaRange, :Unused2
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result22, result24,
    result1, result2, result3, result4, result5, result6, result7, result8, result9, result10, result11, result12,
    result13, result14, result15, result16, result17, result18, result19, result20, result21,
    result33, result34, result35, result36, result37, result38, result39, result40, result41, result42, result43,
    result44, result45, result46, result47, result48, result49, result50, result51, result52, result53
) VALUES (
    :RequestNum, :Remarks, :Finished,
    :Color, :Transparency, :pH, :SpecificGravity, :Leukocyte, :Nitrite, :Urobilinogen, :Glucose, :Protein, :Blood,
    :Ketone, :Bilirubin, :Casts, :RBC, :EpithelialCells, :Amorphous, :Crystals, :Bacteria, :MucusThreads, :YeastCells,
    :PusCells,
    :RBCCount, :PusCount, :EpithelialCount, :RenalCount, :MucusCount, :BacteriaCount, :OtherCount, :WBCCount,
    :CastCount, :Count9, :Count10,
    :WBCRangeUL, :RBCRangeUL, :EpithelialRangeUL, :CastRangeUL, :BacteriaRangeUL, :WBCRange, :RBCRange,
    :EpithelialRange, :CastRange, :BacteriaRange
);
