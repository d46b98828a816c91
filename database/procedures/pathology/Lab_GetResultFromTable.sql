-- Table "H" is histopathology, the only one that a window asks for.
PROCEDURE Lab_GetResultFromTable(:RequestNum, :TableCode);

SELECT h.*, l.AccessionNum AS HistopathNum, l.SampleSubmitted, l.LRATime
FROM tbLabResultHistopath h JOIN tbLabLogbook l USING (RequestNum)
WHERE h.RequestNum = :RequestNum AND :TableCode = 'H';
