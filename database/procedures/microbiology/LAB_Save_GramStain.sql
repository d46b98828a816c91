PROCEDURE LAB_Save_GramStain(
    :RequestNum, :Source, :Result, :EpithelialCells, :PusCells, :PositiveRods, :NegativeRods, :CocciInClusters,
    :CocciInPairs, :CocciInChains, :Coccobacilli, :Remarks, :Others, :YeastCells, :Hyphae, :NegativeDiplococci
);

EXEC Store_CultureHeader SELECT :RequestNum;

REPLACE INTO tbLabResultGramStain (
    RequestNum, Specimen, Result, Pus1, Pus2, Epithelial1, Epithelial2, Organism,
    Seen, AFB, Smear, KOH, Remarks, Result2, Result3, Result4
) VALUES (
    :RequestNum, :Source, :Result, :EpithelialCells, :PusCells, :PositiveRods, :NegativeRods, :CocciInClusters,
    :CocciInPairs, :CocciInChains, :Coccobacilli, :Remarks, :Others, :YeastCells, :Hyphae, :NegativeDiplococci
);
