-- Records where an antibiotic was added. The window sends this once, with the first save that holds the antibiotic.
PROCEDURE LAB_Save_ResultMicrobiologyAdd(:RequestNum, :RowKey, :Code, :Description, :TargetGrid, :TestGroup);

INSERT INTO tbLABResultMicrobiologyAdd
SELECT :RequestNum, ifnull(max(Sequence), 0) + 1, :RowKey, :Code, :Description, :TargetGrid, :TestGroup
FROM tbLABResultMicrobiologyAdd WHERE RequestNum = :RequestNum;
