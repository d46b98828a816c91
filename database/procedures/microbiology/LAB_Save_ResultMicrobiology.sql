-- Adds one antibiotic row. The window deletes the request's rows before it sends the first.
PROCEDURE LAB_Save_ResultMicrobiology(
    :RequestNum, :RowKey, :Culture, :Isolate, :ResultS, :ResultI, :ResultR, :CategoryOption,
    :PreSpecimen, :PreTest, :PreSite, :PreOtherSpecimen, :PreOtherTest, :PreReport,
    :FinalSpecimen, :FinalTest, :FinalSite, :FinalOtherSpecimen, :FinalOtherTest, :FinalReport, :OtherCulture
);

EXEC Store_CultureHeader SELECT :RequestNum;

INSERT INTO tbLABResultMicrobiology
SELECT :RequestNum, ifnull(max(Sequence), 0) + 1, :RowKey, :Culture, :Isolate, :ResultS, :ResultI, :ResultR,
       :CategoryOption, :PreSpecimen, :PreTest, :PreSite, :PreOtherSpecimen, :PreOtherTest, :PreReport,
       :FinalSpecimen, :FinalTest, :FinalSite, :FinalOtherSpecimen, :FinalOtherTest, :FinalReport, :OtherCulture
FROM tbLABResultMicrobiology WHERE RequestNum = :RequestNum;
