PROCEDURE LAB_Save_ResultTB(
    :RequestNum, :Specimen, :AFBSmear, :Conventional, :MGIT, :Days, :Hours, :Identification,
    :Streptomycin, :Isoniazid, :Rifampicin, :Etambutol, :Pyrazinamide, :Others, :PreReport
);

EXEC Store_CultureHeader SELECT :RequestNum;

REPLACE INTO tbLabResultTB VALUES (
    :RequestNum, :Specimen, :AFBSmear, :Conventional, :MGIT, :Days, :Hours, :Identification,
    :Streptomycin, :Isoniazid, :Rifampicin, :Etambutol, :Pyrazinamide, :Others, :PreReport
);
