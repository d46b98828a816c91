PROCEDURE Lab_Save_CSCodes(:RequestNum, :Code, :Reference, :Organism, :Reading, :Result);

REPLACE INTO tbLabResultCSCodes VALUES (:RequestNum, :Organism, :Code, :Reference, :Reading, :Result);
